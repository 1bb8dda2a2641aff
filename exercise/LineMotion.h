#pragma once
// The arithmetic of the moving text line and of the fades, one animation tick at a time.
// w is the width of the completed words; the typing point is m.TypingPoint. Speeds, braking
// and the least speed are in pixels times m.Scale.
#include "exercise/Exercise.h"

// The line enters from the right edge with the speed that brakes by 1.0 to the typing point.
void StartLineMotion(TLineMotion& m, int clientWidth);
// A completed word of width b lengthens the braking distance by b.
void PushLine(TLineMotion& m, double b);
// The line carried over to another window size and picture scale: its distance from where it
// rests (`from` before, `to` after), its speed and its braking all grow or shrink by the new
// scale over the old one, so that it goes on as it went. A line still braking towards its rest
// that would now wait beyond the right edge comes in from that edge, as a new line does.
void CarryLineMotion(TLineMotion& m, double from, double to, double scale, int clientWidth,
                     bool braking);

// Moves left by the velocity unless that would put the typed part left of the typing point.
void MoveTowardTypingPoint(TLineMotion& m, double w);
// The countdown line fades out while the text arrives.
void ArrivalFade(TLineMotion& m);
// Brakes; true when the line has settled (velocity 0, braking 0.15 from then on).
bool ArrivalBrake(TLineMotion& m);
// Move then brake; true when settled.
bool ArrivalStep(TLineMotion& m, double w);
// Move then brake by 0.15; true when the line has stopped, snapped to exactly the typing
// point less w.
bool TypingStep(TLineMotion& m, double w);
// Accelerates out to the left; true once the whole text (textWidth) is out of the window.
bool LeavingStep(TLineMotion& m, bool backgroundPicture, double textWidth);
// The result lines emerge; true when FadeLevel has reached 0.
bool FadeStep(TLineMotion& m);
