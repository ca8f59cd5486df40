#pragma once

#include <chrono>
#include <functional>

// Runs `trabalho` on a thread of its own while the calling thread waits for it, calling
// `aCada` every `passo` (a window kept alive, a text that moves, a request to stop) until
// the work ends. An exception of the work is thrown again here, once it has ended.
void qorTrabalhoEmLinha(const std::function<void()> &trabalho, std::chrono::milliseconds passo,
                        const std::function<void()> &aCada);
