#pragma once
#include <array>
#include <functional>

struct TParticle {
  int Image = 1;  // which of the three salut pictures, 1..3
  int X = 0, Y = 0;
  int VX = 0, VY = 0;  // subtracted from X and Y every step
};

struct TFirework {
  int Age = 0;  // ticks since it became visible; negative while it waits
  std::array<TParticle, 20> Particles;
};

using TFireworks = std::array<TFirework, 3>;
// Random(n): uniform 0..n-1.
using TRandom = std::function<int(int)>;

// Distances and speeds are scale times those of the normal picture set, so that a larger set
// shows the same fireworks, only larger.
void LaunchFirework(TFirework& fw, int clientWidth, const TRandom& random, int scale = 1);
void StepFireworks(TFireworks& fireworks, int clientWidth, const TRandom& random, int scale = 1);
