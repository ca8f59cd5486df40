#pragma once
// Inside the database layer: the road of a call that may wait on a server (see FbWait.h).

#include "FbWait.h"

#include <functional>
#include <span>
#include <type_traits>
#include <vector>

namespace fb::gate {

// Whether a call on a connection of this kind (remote: on a server), made on this thread,
// goes through the waiter.
bool wanted(bool remote);

struct Outcome
{
    QString why;            // the words of a give-up; empty when the call ended by itself
    bool letGo = false;     // given up before it ran, or let go while it ran: nothing it
                            // fills may be read
    QString cancelled;      // the words of a cancel of its statement asked while it ran
    QString lateCancel;     // the words of a cancel asked in an earlier call on one of its
                            // connections that reached the server after that call had ended
                            // (the server then stops the next request there instead)
};

// The cancels asked and still on their way are forgotten (one of them stopped a request).
void forgetLateCancels();

// A cancel's words taken by a call that failed cancelled (see cancelsTaken()): the cancels
// still on their way are forgotten.
void cancelTaken();

// The address of a server connection, by its handle, for the probe of a call that waits on
// it (noted when it is made, forgotten when it ends).
void noteServer(const unsigned int *handle, const QString &database);
void forgetServer(const unsigned int *handle);
// Whether a server connection is open.
bool anyServer();
// A connection left to the client library (linkAbandoned() from now on).
void markAbandoned();

// A call handed to a thread of this layer by reference: the caller waits for it to end
// before the callable goes (nothing is copied or allocated for it).
class CallRef
{
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cv_t<F>, CallRef>)
    CallRef(F &f)
        : m_target(const_cast<void *>(static_cast<const void *>(&f))), m_invoke([](void *t) { (*static_cast<F *>(t))(); })
    {
    }
    void operator()() const { m_invoke(m_target); }

private:
    void *m_target;
    void (*m_invoke)(void *);
};

// Runs `call` on a thread of this layer and waits for it, through the waiter once it lasts
// past kQuickCallMs. `handles`: the connection handles a give-up breaks (read when it
// comes).
Outcome run(std::span<unsigned int *const> handles, CallRef call);

// No call of this layer is under way on any of its threads (none queued, none running, none
// let go and still running).
bool idle();

// Inside a call run by run(): the server has just answered one of several requests the call
// makes in turn (rows read ahead one after another), so that the wait counts from here.
void answered();

// Inside a call run by run(): the call as a token for connectionDone (null on any other
// thread), to be handed to a thread that works for the call beside it.
void *runningCall();
// One of the call's connections has nothing more to do in it (its half of a pair ended):
// a give-up or a cancel of the call leaves that connection alone.
void connectionDone(void *call, const unsigned int *handle);

// The same for a call with no connection to break yet (one being made): `call` owns all it
// touches, and, when the call was let go, `leftBehind` runs after it on that thread (to
// undo what it made).
Outcome runDetached(std::function<void()> call, std::function<void()> leftBehind);

} // namespace fb::gate
