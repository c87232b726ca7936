// The speech module's entry points ("liborvane_speech.so", built from
// speech_module.cpp): the synthesiser and its libraries load only when the
// program first speaks.
#pragma once

#include "aids/speechengine.h"

#include <cstdint>
#include <vector>

inline constexpr char kSpeechModule[] = "liborvane_speech.so";

// A new engine on the output (a SpeechOutput value); the caller owns it.
using CreateSpeechEngineFunction = SpeechEngine*(int output);
inline constexpr char kCreateSpeechEngineName[] = "OrvaneCreateSpeechEngine";

// Moves the samples written to memory so far into the vector.
using TakeSpeechSamplesFunction = void(std::vector<int16_t>* samples);
inline constexpr char kTakeSpeechSamplesName[] = "OrvaneTakeSpeechSamples";

// The synthesiser's sample rate, 0 when it cannot be started.
using SpeechSampleRateFunction = int();
inline constexpr char kSpeechSampleRateName[] = "OrvaneSpeechSampleRate";
