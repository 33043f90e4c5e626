#include "platform/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

CFontConfigWarmUp::CFontConfigWarmUp()
{
    try {
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: the framework reads the configuration itself
        // when it first needs it, as it would without this.
    }
}

CFontConfigWarmUp::~CFontConfigWarmUp() { Wait(); }

void CFontConfigWarmUp::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
