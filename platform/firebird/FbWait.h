#pragma once
// Waiting on a server that does not answer. A call into the client library on a server
// connection lasts as long as the network lets it: a link that stalls instead of dropping
// (a Wi-Fi, a VPN, a switch) holds it for minutes. With a waiter installed, such calls made
// on the waiter's thread run on a thread of this layer while the waiter keeps its own
// thread alive (painting, timers, the scale port) and decides how long to wait. Giving a
// call up breaks its connections, so that it fails as a lost link (Error::isConnectionLost)
// and whatever follows takes the road of an outage. Calls on an embedded database, and
// calls of any other thread, run in place as before.

#include <QString>

namespace fb {

class PendingCall
{
public:
    // Waits up to `ms` for the call to end; true once it has (or once it was given up and
    // let go).
    virtual bool waitFor(int ms) = 0;
    // Gives the call up: the connections it runs on are broken at once, the call then
    // failing as a lost link whose words are `why`. A connection still being made has no
    // link to break yet: that call is let go to end on its own (what it makes is undone
    // then) and fails now.
    virtual void giveUp(const QString &why) = 0;
    virtual bool givenUp() const = 0;
    // Milliseconds since the call began.
    virtual qint64 elapsed() const = 0;

protected:
    ~PendingCall() = default;
};

// Called on the waiter's thread for a call that has not ended within kQuickCallMs; returns
// once waitFor has said the call ended.
using CallWaiter = void (*)(PendingCall &call);

// Installs the waiter for the calling thread's calls (the GUI thread); nullptr: every call
// waits in place.
void setCallWaiter(CallWaiter waiter);

// Whether a call of the waiter's thread is being waited for now (a timer that would start
// a call of its own skips its turn meanwhile).
bool callWaiting();

// How long a call may take before the waiter is asked to wait for it: shorter than an
// operator notices, long enough that an answering server never gets there.
inline constexpr int kQuickCallMs = 200;

} // namespace fb
