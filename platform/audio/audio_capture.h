#pragma once
// AudioCapture: what the sound device played over a capture (AudioSystem::StartCapture).

namespace sj {

struct AudioCapture {
    long long samples = 0;    // every sample the mixer wrote
    long long fullScale = 0;  // of them, how many sat at full scale: clipped
    float peak = 0;           // the loudest, 0..1
};

}  // namespace sj
