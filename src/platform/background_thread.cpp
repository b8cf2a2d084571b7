// Allegro's background thread on Unix, which runs the library's background
// routines (the X11 driver's keyboard, mouse and window events, the mixing
// of some sound drivers) once every 10 ms. The library's own thread wakes
// every millisecond to look at the clock, a thousand needless wake-ups a
// second; this one sleeps until the next round is due. Everything else is
// as the library's: the same routine table, the same lock that the
// library's "interrupts disabled" sections take, the same rounds.
#include "platform/background_thread.h"

#include <allegro.h>

#if defined(ALLEGRO_UNIX) && defined(ALLEGRO_HAVE_LIBPTHREAD)

#include <allegro/internal/aintern.h>
#include <allegro/platform/aintunix.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>

namespace {

const long RoundNanoseconds = 10000000;  // 10 ms between rounds
const int MaxRoutines = 16;

// POSIX objects with static initialisers: nothing to destroy at exit, so a
// process ended from any thread never waits on them.
struct Background {
    pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t enabled = PTHREAD_COND_INITIALIZER;  // disabledCount fell to 0
    pthread_cond_t stopping = PTHREAD_COND_INITIALIZER;
    pthread_t thread{};
    bool running = false;
    bool alive = false;
    int disabledCount = 0;
    bg_func routines[MaxRoutines] = {};
    int routineEnd = 0;  // one past the last used entry
};

Background background;

void addNanoseconds(timespec& t, long ns) {
    t.tv_nsec += ns;
    while (t.tv_nsec >= 1000000000L) {
        t.tv_nsec -= 1000000000L;
        ++t.tv_sec;
    }
}

// One round: waits while the library has background routines disabled,
// then runs each one, telling it that it runs on its own thread.
void runRound() {
    while (background.disabledCount > 0)
        pthread_cond_wait(&background.enabled, &background.lock);
    for (int i = 0; i < background.routineEnd; ++i) {
        if (background.routines[i] != nullptr)
            background.routines[i](1);
    }
}

void* backgroundLoop(void*) {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    timespec due{};
    clock_gettime(CLOCK_MONOTONIC, &due);
    pthread_mutex_lock(&background.lock);
    while (background.alive) {
        addNanoseconds(due, RoundNanoseconds);
        // The wait gives the lock up, so the library can register routines
        // and disable them meanwhile; stopping wakes it at once.
        while (background.alive &&
               pthread_cond_timedwait(&background.stopping, &background.lock, &due) == 0) {
        }
        if (!background.alive)
            break;
        runRound();
        // After a long stall the rounds start again from now.
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec > due.tv_sec + 1)
            due = now;
    }
    pthread_mutex_unlock(&background.lock);
    return nullptr;
}

int startBackground() {
    pthread_mutex_lock(&background.lock);
    for (bg_func& f : background.routines)
        f = nullptr;
    background.routineEnd = 0;
    background.disabledCount = 0;
    background.alive = true;
    pthread_mutex_unlock(&background.lock);
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    pthread_cond_init(&background.stopping, &attributes);
    pthread_condattr_destroy(&attributes);
    if (pthread_create(&background.thread, nullptr, backgroundLoop, nullptr) != 0) {
        background.alive = false;
        return -1;
    }
    background.running = true;
    return 0;
}

void stopBackground() {
    if (!background.running)
        return;
    pthread_mutex_lock(&background.lock);
    background.alive = false;
    pthread_cond_broadcast(&background.stopping);
    pthread_mutex_unlock(&background.lock);
    // Joining itself (a routine that ends the process) fails harmlessly.
    if (!pthread_equal(pthread_self(), background.thread))
        pthread_join(background.thread, nullptr);
    background.running = false;
}

void disableRoutines() {
    pthread_mutex_lock(&background.lock);
    ++background.disabledCount;
    pthread_mutex_unlock(&background.lock);
}

void enableRoutines() {
    pthread_mutex_lock(&background.lock);
    if (--background.disabledCount == 0)
        pthread_cond_signal(&background.enabled);
    pthread_mutex_unlock(&background.lock);
}

int routinesDisabled() {
    return background.disabledCount;
}

int registerRoutine(bg_func f) {
    disableRoutines();
    int i = 0;
    while (i < MaxRoutines && background.routines[i] != nullptr)
        ++i;
    if (i < MaxRoutines) {
        background.routines[i] = f;
        if (i == background.routineEnd)
            ++background.routineEnd;
    }
    enableRoutines();
    return i < MaxRoutines ? 0 : -1;
}

int unregisterRoutine(bg_func f) {
    disableRoutines();
    int i = 0;
    while (i < background.routineEnd && background.routines[i] != f)
        ++i;
    const bool found = i < background.routineEnd;
    if (found) {
        background.routines[i] = nullptr;
        while (background.routineEnd > 0 && background.routines[background.routineEnd - 1] == nullptr)
            --background.routineEnd;
    }
    enableRoutines();
    return found ? 0 : -1;
}

}  // namespace

void replaceBackgroundThread() {
    // The X11 system driver starts whatever this record holds.
    _bg_man_pthreads = bg_manager{1,
                                  startBackground,
                                  stopBackground,
                                  registerRoutine,
                                  unregisterRoutine,
                                  enableRoutines,
                                  disableRoutines,
                                  routinesDisabled};
}

#else

void replaceBackgroundThread() {}

#endif
