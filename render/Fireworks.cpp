#include "render/Fireworks.h"

#include <algorithm>

void LaunchFirework(TFirework& fw, int clientWidth, const TRandom& random, int scale) {
  const int s = std::max(scale, 1);
  // Start points keep 300 px from either edge; a window too narrow for that margin spreads
  // them over its whole width instead of drawing from an empty range.
  int bx = clientWidth > 600 * s ? random(clientWidth - 600 * s) + 300 * s
                                 : random(std::max(clientWidth, 1));
  int by = (random(200) + 100) * s;
  for (size_t j = 0; j < fw.Particles.size(); ++j) {
    TParticle& p = fw.Particles[j];
    fw.Age = -random(20);
    p.X = bx;
    p.Y = by;
    p.Image = random(3) + 1;
    p.VX = (j < 10 ? -10 - random(15) : random(15) + 10) * s;
    p.VY = random(20) * s;
  }
}

void StepFireworks(TFireworks& fireworks, int clientWidth, const TRandom& random, int scale) {
  const int s = std::max(scale, 1);
  for (TFirework& fw : fireworks) {
    if (fw.Age >= 20) {
      LaunchFirework(fw, clientWidth, random, s);
      continue;
    }
    if (fw.Age >= 0) {
      for (TParticle& p : fw.Particles) {
        p.X -= p.VX;
        p.Y -= p.VY;
        p.VX += p.VX < 0 ? s : -s;
        p.VY -= s;
      }
    }
    ++fw.Age;
  }
}
