#pragma once

#include <jack/jack.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// Plays a stereo signal into a program through JACK and records what comes
// back, frame for frame. Two clients: a player (ports out_1, out_2) and a
// recorder (ports in_1, in_2). Connected player -> program -> recorder, JACK
// runs them in that order within each cycle, so the recording starts in the
// cycle in which the signal starts and the program's own delay shows as is.
class JackLoop
{
public:
    using Stereo = std::array<std::vector<float>, 2>;

    // Throws when the server does not answer.
    JackLoop (const std::string& serverName, const std::string& clientName);
    ~JackLoop();

    JackLoop (const JackLoop&) = delete;
    JackLoop& operator= (const JackLoop&) = delete;

    std::string playerPort (int channel) const;
    std::string recorderPort (int channel) const;
    std::uint32_t sampleRate() const;
    std::uint32_t bufferSize() const;

    // Whether the server has a port of that full name ("client:port").
    bool hasPort (const std::string& name) const;

    // Whether the server has a port of that full name with a connection.
    bool hasConnectedPort (const std::string& name) const;

    // The cycles the server has reported late since the loop opened.
    int xruns() const noexcept { return lateCycles.load(); }

    // Whether every port of both clients has a connection.
    bool connected() const;

    // Plays the signal from the start of a cycle and records as many frames
    // from that cycle on; empty channels when that takes longer than the
    // timeout. Once for each loop.
    Stereo playAndRecord (const Stereo& signal, std::size_t recordFrames, std::chrono::seconds timeout);

private:
    static int playCycle (jack_nframes_t frames, void* self);
    static int recordCycle (jack_nframes_t frames, void* self);

    jack_client_t* player = nullptr;
    jack_client_t* recorder = nullptr;
    std::array<jack_port_t*, 2> outputs{}, inputs{};

    // Written before `armed` is set, read by the process callbacks after.
    Stereo playing, recording;
    std::atomic<bool> armed{false}, done{false};
    std::atomic<int> lateCycles{0};
    std::atomic<std::int64_t> startFrame{-1};
    std::size_t recorded = 0;
};
