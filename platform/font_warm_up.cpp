#include "platform/font_warm_up.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <system_error>

CFontConfigWarmUp::CFontConfigWarmUp()
{
    try {
        m_thread = std::thread([] {
            FcInit();
            // The reading's scratch memory, freed, would stay resident in
            // this thread's heap for the program's life: hand it back.
            malloc_trim(0);
        });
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
