/*
 * Waits on a condition variable with a timeout, so the periodic call runs between waits and the
 * end of the work wakes the caller at once.
 */
#include "QorEmLinha.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

void qorTrabalhoEmLinha(const std::function<void()> &trabalho, std::chrono::milliseconds passo,
                        const std::function<void()> &aCada)
{
    std::mutex m;
    std::condition_variable cv;
    bool fim = false;
    std::exception_ptr erro;
    std::thread linha([&] {
        try {
            trabalho();
        } catch (...) {
            // An exception leaving the thread's function would terminate the program.
            erro = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> l(m);
            fim = true;
        }
        cv.notify_all();
    });
    for (;;) {
        {
            std::unique_lock<std::mutex> l(m);
            if (cv.wait_for(l, passo, [&] { return fim; }))
                break;
        }
        aCada();
    }
    // Joining first makes erro complete before it is read.
    linha.join();
    if (erro)
        std::rethrow_exception(erro);
}
