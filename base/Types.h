#pragma once
// Types shared by every subsystem. The program's own texts are Windows-1251 (T1251String,
// base/Text.h), one byte a character; file names are the file system's bytes (std::string).
#include <cstdint>
#include <string>
#include <vector>

enum TViewState : uint8_t {
  vsUserList = 0,
  vsNewUser,
  vsStatistics,
  vsSettings,
  vsLoading,
  vsReady = 5,
  vsCountdown,
  vsTextArriving,
  vsTyping,
  vsTextLeaving,
  vsFadeOut,
  vsResult,
  vsRecordResult = 12,
  vsHands = 13,  // where the hands go on the keyboard
};
constexpr uint8_t vsCurrent = 255;

enum TExerciseMode : uint8_t {
  emSyllables = 0,
  emWords = 1,
  emSentences = 2,
  emLessons = 3,
  emOwnText = 4,  // a text file of the learner's own, in order
  emWeakSpots = 5,  // words holding the learner's costliest letter pairs and keys
};
constexpr TExerciseMode LastExerciseMode = emWeakSpots;

// Sound: off, the events (a divergence, a finished exercise, a new record), or the events
// and a click for every correct key.
enum TSoundLevel : uint8_t { slOff = 0, slEvents = 1, slKeys = 2 };

struct TStatEntry {
  int32_t Speed = 0;         // characters per minute x 1000
  int32_t AverageSpeed = 0;  // running average after this exercise, x 1000
  int32_t Errors = 0;        // percent x 100
  int32_t Seconds = 0;
  bool operator==(const TStatEntry&) const = default;
};

struct TUserStats {
  std::vector<TStatEntry> History{TStatEntry{}};  // one spare entry, none counted
  int32_t RecordSpeed = 0;
  int32_t AverageSpeed = 0;
  int32_t AverageErrors = 0;
  int32_t TotalSeconds = 0;
  int32_t ExerciseCount = 0;
};

using TColor = uint32_t;  // ARGB, alpha in the top byte

struct TOptions {
  std::string SkinName;  // a folder under the skin tree: file names are the file system's bytes
  bool ShowKeyboard = true;
  bool Lighting = true;
  bool Background = false;
  TColor BackColor = 0xFF000000u;  // painted opaque once a skin is loaded
  std::string BackImage;           // absolute path, the file system's bytes
  // BackColor as the options file held it. It is written back while BackColor is still its
  // opaque form, so that a save keeps what the user stored.
  TColor StoredBackColor = 0xFF000000u;
  bool FingerZones = true;  // the typing keyboard tinted by finger, with the finger named
  // The learner's own text: its file (the file system's bytes; empty: none chosen), where
  // the next exercise begins in the reduced text, and that text's check.
  std::string OwnTextPath;
  int64_t OwnTextPosition = 0;
  uint64_t OwnTextCheck = 0;
  TSoundLevel Sound = slEvents;
  // Whether the learner has seen where the hands go: until then the first lesson shows it.
  bool HandsShown = false;
  // The opened lesson practised again (1-based), 0 for the newest.
  int32_t LessonChosen = 0;
  // 0 until the placement exercise has been offered, 1 once it was taken or declined.
  int32_t LessonPlacement = 0;
};

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool operator==(const TRect&) const = default;
};

inline bool RectsEqual(const TRect& a, const TRect& b) { return a == b; }
TRect UnionRect(const TRect& a, const TRect& b);
TRect IntersectRect(const TRect& a, const TRect& b);

// A virtual-key code as Windows numbers them; the platform layers translate to it.
using TVirtualKey = uint16_t;

struct TShiftState {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  bool CapsLock = false;  // on, or held down
};
