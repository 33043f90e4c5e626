#pragma once

#include <thread>

// Reads the system's font configuration on a thread of its own while the
// caller connects to the display. Reading it (the configuration files and
// the font cache) is the largest single piece of a start; started before
// the application object, it is done by the time the first window measures
// text. The configuration library is safe to start from any thread, and a
// second start only finds it ready.
class CFontConfigWarmUp {
public:
    CFontConfigWarmUp();
    ~CFontConfigWarmUp();
    CFontConfigWarmUp(const CFontConfigWarmUp&) = delete;
    CFontConfigWarmUp& operator=(const CFontConfigWarmUp&) = delete;

    // Waits for the reading to end; later calls return at once.
    void Wait();

private:
    std::thread m_thread;
};
