#pragma once
// Waiting on a server that does not answer. A call into the client library on a server
// connection lasts as long as the network lets it: a link that stalls instead of dropping
// (a Wi-Fi, a VPN, a switch) holds it for minutes. With a waiter installed, such calls made
// on the waiter's thread run on a thread of this layer while the waiter keeps its own
// thread alive (painting, timers, the scale port) and decides how long to wait. Giving a
// call up breaks its connections, so that it fails as a lost link (Error::isConnectionLost)
// and whatever follows takes the road of an outage. A server that is there but slow to
// answer (a row held by another computer, a long read) is told apart by a probe on a
// connection of its own, and its statement alone can be cancelled. Calls on an embedded
// database, and calls of any other thread, run in place as before.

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
    // Asks the server of the call's connections whether it is there: a request of its own,
    // on a new connection to the same address, answered (or not) within `ms`. It runs on a
    // thread of its own; probed() tells how it went.
    virtual void probe(int ms) = 0;
    enum class Probe { None, Running, Answered, Silent };
    virtual Probe probed() const = 0;
    // Cancels the statement the call runs on the server, the connection left as it is: the
    // call then fails with the words `why` (Error::gdsCode() kCancelled). False when the call
    // has no connection to cancel on (one being made).
    virtual bool cancel(const QString &why) = 0;
    // Milliseconds the call has waited on the server: since it began, or since the server
    // last answered one of the requests a call makes in turn (rows read ahead).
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

// The program is ending: from now on a call of the waiter's thread is not handed to the
// waiter; one that lasts past kLeavingMs is given up (its connection broken, so that the
// server undoes what it left open, as for any client that drops).
void setLeaving();
inline constexpr int kLeavingMs = 3000;

// Whether a call was given up or let go in this process, or one is still running: the
// client library may then hold a connection whose link hangs, and its own teardown at exit
// would wait on it for as long as the link stays frozen. The program ends without it.
bool linkAbandoned();

// How many calls have failed cancelled in the words of a cancel asked by the waiter (their
// own, or one asked in an earlier call that reached the server late): a cancel asked and not
// followed by a change here was not carried out, the call having ended on its own.
quint64 cancelsTaken();

// The waiter's action has ended: a cancel it asked that reaches the server only now stops no
// request of a later action (one it stops is made again).
void actionEnded();

// Calls handed to a thread of this layer so far in this process (for the benchmarks).
quint64 handOvers();

// How long a call may take before the waiter is asked to wait for it: shorter than an
// operator notices, long enough that an answering server never gets there.
inline constexpr int kQuickCallMs = 200;

} // namespace fb
