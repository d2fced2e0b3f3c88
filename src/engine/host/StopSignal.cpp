#include "engine/host/StopSignal.h"

#include <semaphore.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <thread>

namespace engine {
namespace {

std::atomic<int> g_signal{0};
sem_t g_arrived;
std::atomic<bool> g_installed{false};

// Only async-signal-safe calls here: an atomic exchange, sem_post and _exit.
void OnSignal(int sig) {
    if (g_signal.exchange(sig) != 0) _exit(128 + sig);  // asked twice: now
    sem_post(&g_arrived);
}

/// Waits for the first signal, gives the game its grace to end, then ends the process.
void Watchdog() {
    while (sem_wait(&g_arrived) != 0 && errno == EINTR) {
    }
    std::this_thread::sleep_for(StopSignal::kGrace);
    _exit(128 + g_signal.load());
}

}  // namespace

void StopSignal::Install() {
    if (g_installed.exchange(true)) return;
    sem_init(&g_arrived, 0, 0);
    std::thread(Watchdog).detach();
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}

bool StopSignal::Requested() {
    return g_signal.load() != 0;
}

}  // namespace engine
