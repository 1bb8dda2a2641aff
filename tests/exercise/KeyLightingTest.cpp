// The lit key and shift key for the next character, and what is unlit as typing goes on.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/Text.h"
#include "exercise/KeyLighting.h"
#include "exercise/KeyMap.h"
#include "exercise/Typing.h"

namespace {

bool Has(const std::vector<int>& keys, int k) {
  return std::find(keys.begin(), keys.end(), k) != keys.end();
}

}  // namespace

// Next is a place in the key table, where a shifted symbol has an entry of its own, while Keys
// lists the physical keys to repaint: "!" is found at 61 but drawn on key 2. A capital uses its
// small letter's place. The shift key is the one of the other hand: 42 for the right-hand Н, 53
// for the left-hand А.
TEST(KeyLighting, NextKeyAndShift) {
  struct Case {
    const char* Char;
    int Next;
    bool Shift;
    int ShiftKey;
    std::vector<int> Keys;
  } cases[] = {
      {"Н", 21, true, 42, {21, 42}}, {"А", 33, true, 53, {33, 53}}, {",", 74, true, 42, {52, 42}},
      {"!", 61, true, 53, {2, 53}},  {"5", 6, false, 0, {6}},       {"-", 12, false, 0, {12}},
      {"=", 13, false, 0, {13}},     {".", 52, false, 0, {52}},     {" ", 57, false, 0, {57}},
      {"н", 21, false, 0, {21}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Char);
    TKeyLighting keys;
    TLightingChange change;
    // The position counts from 1, so this lights the key for the first character.
    LightNextKey(keys, Ru(c.Char), 1, change);
    EXPECT_TRUE(change.Dirty);
    EXPECT_EQ(keys.NextKeyIndex, c.Next);
    EXPECT_EQ(keys.ShiftNeeded, c.Shift);
    EXPECT_EQ(keys.ShiftKeyIndex, c.ShiftKey);
    EXPECT_EQ(change.Keys, c.Keys);
  }
}

// The same key is both the one to unlight and the one to light. It has to stay in the repaint list
// and end up lit. The first о was not lit beforehand, so the 36 in PrevKeyIndex cannot come from
// an earlier lighting.
TEST(KeyLighting, RepeatedCharacterStaysLit) {
  TExercise ex;
  TKeyLighting keys;
  StartExerciseState(ex, Ru("оо"));
  TKeyOutcome out = TypeCharacter(ex, Ru("о")[0], &keys);
  EXPECT_EQ(keys.NextKeyIndex, 36);
  EXPECT_EQ(keys.PrevKeyIndex, 36);
  EXPECT_TRUE(Has(out.Lighting.Keys, 36));
}

TEST(KeyLighting, ShiftShownUnlitAfterCapital) {
  TExercise ex;
  TKeyLighting keys;
  StartExerciseState(ex, Ru("Ая"));
  TLightingChange first;
  // Typing does not need this call first, but it lets the test confirm that shift 53 was lit
  // before it is expected to go out.
  LightNextKey(keys, ex.ExerciseText, 1, first);
  ASSERT_EQ(keys.ShiftKeyIndex, 53);
  TKeyOutcome out = TypeCharacter(ex, Ru("А")[0], &keys);
  EXPECT_EQ(keys.NextKeyIndex, 43);
  EXPECT_FALSE(keys.ShiftNeeded);
  EXPECT_EQ(keys.PrevKeyIndex, 33);
  EXPECT_EQ(keys.PrevShiftKeyIndex, 53);
  EXPECT_TRUE(Has(out.Lighting.Keys, 33));
  EXPECT_TRUE(Has(out.Lighting.Keys, 53));
}

// The previous key is kept as the physical key 2, not as table place 61, because it names what
// must be repainted. Its shift key is remembered beside it.
TEST(KeyLighting, ShiftedSymbolUnlitOnItsBaseKey) {
  TExercise ex;
  TKeyLighting keys;
  StartExerciseState(ex, Ru("!а"));
  TKeyOutcome out = TypeCharacter(ex, '!', &keys);
  EXPECT_EQ(keys.NextKeyIndex, 33);
  EXPECT_EQ(keys.PrevKeyIndex, 2);
  EXPECT_EQ(keys.PrevShiftKeyIndex, 53);
  EXPECT_TRUE(Has(out.Lighting.Keys, 2));
}

TEST(KeyLighting, WrongKeyLeavesTheLitKeyUntilTheErrorIsErased) {
  TExercise ex;
  TKeyLighting keys;
  StartExerciseState(ex, Ru("дом"));
  TypeCharacter(ex, Ru("д")[0], &keys);
  ASSERT_EQ(keys.NextKeyIndex, 36);  // о

  // A wrong character does not move the place in the text, so о is still the next one due and
  // nothing needs repainting.
  TKeyOutcome wrong = TypeCharacter(ex, Ru("ж")[0], &keys);
  EXPECT_FALSE(wrong.Lighting.Dirty);
  EXPECT_EQ(keys.NextKeyIndex, 36);
  // Erasing the error lights the same key again, so that a repaint of the whole keyboard
  // still shows it.
  TKeyOutcome erase = TypeBackspace(ex, &keys);
  EXPECT_EQ(keys.NextKeyIndex, 36);
  EXPECT_TRUE(Has(erase.Lighting.Keys, 36));

  // Erasing a correct character makes it the next one again; the one after it goes unlit.
  TKeyOutcome back = TypeBackspace(ex, &keys);
  EXPECT_TRUE(back.Lighting.Dirty);
  EXPECT_EQ(keys.NextKeyIndex, 38);  // д
  // Going backwards, the "previous" key is the one that was lit until now (о), not the one before
  // it in the text.
  EXPECT_EQ(keys.PrevKeyIndex, 36);
  EXPECT_TRUE(Has(back.Lighting.Keys, 38));
  EXPECT_TRUE(Has(back.Lighting.Keys, 36));
}

TEST(KeyLighting, LastCharacterLightsNothingNew) {
  TExercise ex;
  TKeyLighting keys;
  StartExerciseState(ex, Ru("я"));
  TKeyOutcome out = TypeCharacter(ex, Ru("я")[0], &keys);
  EXPECT_TRUE(out.Finished);
  EXPECT_EQ(keys.PrevKeyIndex, 43);
  // 0 means no key. The last key is still reported as previous, so that it can be drawn unlit.
  EXPECT_EQ(keys.NextKeyIndex, 0);
}

// A capital waiting behind an erased error keeps its shift key lit.
TEST(KeyLighting, ErasedErrorBeforeACapitalKeepsTheShift) {
  TExercise ex;
  TKeyLighting keys;
  StartExerciseState(ex, Ru("дОм"));
  TypeCharacter(ex, Ru("д")[0], &keys);
  // Guards the rest of the test: the shift must be lit before the error, or finding it lit
  // afterwards would prove less. О is typed by the right hand, hence the left shift.
  ASSERT_TRUE(keys.ShiftNeeded);
  TypeCharacter(ex, Ru("ж")[0], &keys);
  TypeBackspace(ex, &keys);
  EXPECT_FALSE(ex.ErrorPending);
  EXPECT_EQ(keys.NextKeyIndex, 36);  // о
  EXPECT_TRUE(keys.ShiftNeeded);
  EXPECT_EQ(keys.ShiftKeyIndex, LeftShiftKey);
}
