/*
 * Tests vst3host::RunLoop using a counting timer and a handler that reads one byte per call from a
 * pipe. Timers fire at their interval until unregistered. A handler is called while its descriptor
 * has data and stops once unregistered, even from inside its own callback. Null handlers and zero
 * intervals are refused.
 */
#include <RunLoop.h>

#include <pluginterfaces/base/funknownimpl.h>

#include <gtest/gtest.h>

#include <chrono>

#include <unistd.h>

using namespace Steinberg;
using namespace std::chrono_literals;

namespace
{
struct CountingTimer : U::Implements<U::Directly<Linux::ITimerHandler>>
{
    void PLUGIN_API onTimer() override { ++calls; }
    int calls = 0;
};

// Reads what arrived, as a plug-in's handler does, and can leave the loop from within its callback.
struct PipeReader : U::Implements<U::Directly<Linux::IEventHandler>>
{
    // Reads a single byte per call, so three waiting bytes need three calls.
    void PLUGIN_API onFDIsSet (Linux::FileDescriptor fd) override
    {
        char byte = 0;
        if (::read (fd, &byte, 1) == 1)
            ++bytesRead;
        if (loopToLeave != nullptr)
            loopToLeave->unregisterEventHandler (this);
    }

    int bytesRead = 0;
    vst3host::RunLoop* loopToLeave = nullptr;
};

// Owns both ends of an anonymous pipe and closes them on destruction; send writes count single
// bytes to the write end.
class Pipe
{
public:
    Pipe() { EXPECT_EQ (::pipe (ends), 0); }
    ~Pipe()
    {
        ::close (ends[0]);
        ::close (ends[1]);
    }

    int readEnd() const { return ends[0]; }
    void send (int count)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ (::write (ends[1], "x", 1), 1);
    }

private:
    int ends[2]{};
};
} // namespace

TEST (HostRunLoop, CallsATimerAtItsIntervalUntilUnregistered)
{
    vst3host::RunLoop loop;
    auto timer = owned (new CountingTimer());

    ASSERT_EQ (loop.registerTimer (timer.get(), 20), kResultTrue);
    loop.runFor (110ms);
    const auto callsWhileRegistered = timer->calls;

    ASSERT_EQ (loop.unregisterTimer (timer.get()), kResultTrue);
    loop.runFor (60ms);

    // 110 ms hold five 20 ms intervals; a loaded machine may fire late, never early.
    EXPECT_GE (callsWhileRegistered, 2);
    EXPECT_LE (callsWhileRegistered, 5);
    // No call arrives during the 60 ms after unregistering.
    EXPECT_EQ (timer->calls, callsWhileRegistered);
    EXPECT_EQ (loop.timerCount(), 0u);
}

TEST (HostRunLoop, CallsAnEventHandlerWhileItsDescriptorIsReadable)
{
    vst3host::RunLoop loop;
    Pipe pipe;
    auto reader = owned (new PipeReader());
    ASSERT_EQ (loop.registerEventHandler (reader.get(), pipe.readEnd()), kResultTrue);

    // Nothing has been written yet, so this 10 ms wait ends with no call.
    loop.runOnce (10ms);
    EXPECT_EQ (reader->bytesRead, 0);

    pipe.send (3);
    // One runOnce per byte, since each call reads only one byte.
    for (int i = 0; i < 3; ++i)
        loop.runOnce (100ms);
    EXPECT_EQ (reader->bytesRead, 3);

    EXPECT_EQ (loop.unregisterEventHandler (reader.get()), kResultTrue);
    pipe.send (1);
    loop.runOnce (10ms);
    EXPECT_EQ (reader->bytesRead, 3);
}

TEST (HostRunLoop, AHandlerMayUnregisterItselfFromItsCallback)
{
    vst3host::RunLoop loop;
    Pipe pipe;
    auto reader = owned (new PipeReader());
    reader->loopToLeave = &loop;
    loop.registerEventHandler (reader.get(), pipe.readEnd());

    pipe.send (2);
    // The first pass reads one of the two bytes and unregisters; the second finds no handler, so
    // the other byte stays unread.
    loop.runOnce (100ms);
    loop.runOnce (10ms);

    EXPECT_EQ (reader->bytesRead, 1);
    EXPECT_EQ (loop.eventHandlerCount(), 0u);
}

TEST (HostRunLoop, RefusesMissingHandlersAndZeroIntervals)
{
    vst3host::RunLoop loop;
    auto timer = owned (new CountingTimer());

    EXPECT_EQ (loop.registerEventHandler (nullptr, 0), kInvalidArgument);
    EXPECT_EQ (loop.registerTimer (nullptr, 10), kInvalidArgument);
    EXPECT_EQ (loop.registerTimer (timer.get(), 0), kInvalidArgument);
    // Registering with a 0 interval was refused above, so nothing is registered and unregistering
    // reports kResultFalse.
    EXPECT_EQ (loop.unregisterTimer (timer.get()), kResultFalse);
}
