#include "views/export/parallel_pictures.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

void ForEachPicture(size_t count, const std::function<void(size_t)>& job, unsigned threads)
{
    if (threads == 0)
        threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    threads = unsigned(std::min<size_t>(threads, count));
    if (threads <= 1) {
        for (size_t i = 0; i < count; ++i)
            job(i);
        return;
    }
    // The first picture is drawn here alone: the font lookups' lazily made
    // tables are then made once, on this thread, before any other reads them.
    job(0);
    std::atomic<size_t> next{1};
    std::exception_ptr failure;
    std::mutex failureLock;
    // A job that throws (memory running out) stops the others and is
    // thrown again here, as it would be without threads.
    const auto work = [&] {
        try {
            for (size_t i; (i = next.fetch_add(1)) < count;)
                job(i);
        } catch (...) {
            next = count;
            std::lock_guard<std::mutex> hold(failureLock);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}
