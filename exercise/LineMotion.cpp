#include "exercise/LineMotion.h"

#include <algorithm>
#include <cmath>

void StartLineMotion(TLineMotion& m, int clientWidth) {
  m.LineDeceleration = 1.0 * m.Scale;
  m.LineVelocity = std::sqrt(std::max(0.0, (clientWidth - m.TypingPoint) * 2 * m.LineDeceleration));
  m.LineX = clientWidth;
}

void PushLine(TLineMotion& m, double b) {
  // A distance is never negative, so the square root always has a number to work on.
  double d = std::max(b, 0.0) + m.LineVelocity * m.LineVelocity / (2 * m.LineDeceleration);
  m.LineVelocity = std::sqrt(std::max(0.0, 2 * m.LineDeceleration * d));
}

void CarryLineMotion(TLineMotion& m, double from, double to, double scale, int clientWidth,
                     bool braking) {
  const double f = scale / m.Scale;
  m.LineX = to + (m.LineX - from) * f;
  m.LineVelocity *= f;
  m.LineDeceleration *= f;
  m.Scale = scale;
  if (braking && m.LineX > clientWidth) {
    m.LineX = clientWidth;
    m.LineVelocity = std::sqrt(std::max(0.0, (clientWidth - to) * 2 * m.LineDeceleration));
  }
}

void MoveTowardTypingPoint(TLineMotion& m, double w) {
  if (m.LineX - m.LineVelocity > m.TypingPoint - w) m.LineX -= m.LineVelocity;
}

void ArrivalFade(TLineMotion& m) { m.FadeLevel = std::min(m.FadeLevel + 10, 255); }

bool ArrivalBrake(TLineMotion& m) {
  if (m.LineVelocity - m.LineDeceleration >= m.Scale) {
    m.LineVelocity -= m.LineDeceleration;
    return false;
  }
  m.LineVelocity = 0;
  // The gentler braking stays in force for the later PushLine and TypingStep calls.
  m.LineDeceleration = 0.15 * m.Scale;
  return true;
}

bool ArrivalStep(TLineMotion& m, double w) {
  MoveTowardTypingPoint(m, w);
  return ArrivalBrake(m);
}

bool TypingStep(TLineMotion& m, double w) {
  MoveTowardTypingPoint(m, w);
  if (m.LineVelocity - m.LineDeceleration >= m.Scale) {
    m.LineVelocity -= m.LineDeceleration;
    return false;
  }
  m.LineVelocity = 0;
  // Takes up the remainder that whole steps could not cover.
  m.LineX = m.TypingPoint - w;
  return true;
}

bool LeavingStep(TLineMotion& m, bool backgroundPicture, double textWidth) {
  m.LineX -= m.LineVelocity;
  m.LineVelocity += (backgroundPicture ? 0.5 : 1.0) * m.Scale;
  return m.LineX <= -textWidth;
}

bool FadeStep(TLineMotion& m) {
  // From 255 this takes 51 ticks.
  m.FadeLevel = std::max(m.FadeLevel - 5, 0);
  return m.FadeLevel == 0;
}
