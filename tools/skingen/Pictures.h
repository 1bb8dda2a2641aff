/*
 * Declares the functions that turn a skin's colours and a set's sizes into files. DrawKeyboard,
 * DrawLines, DrawSalut and WriteSkinOptions pick their own file names under the folder they get.
 */
#pragma once
// The pieces of one picture set of a skin, each written under the set's folder.
#include <filesystem>

#include "tools/skingen/SkinParams.h"

void DrawGlyphSets(const TSkinParams& skin, const TSetParams& set,
                   const std::filesystem::path& dir);
void DrawKeyboard(const TSkinParams& skin, const TSetParams& set, const std::filesystem::path& dir);
void DrawEnterFrames(const TSkinParams& skin, const TSetParams& set,
                     const std::filesystem::path& dir);
// Takes no skin because the spark colours are fixed in its code.
void DrawSalut(const TSetParams& set, const std::filesystem::path& dir);
void DrawLines(const TSkinParams& skin, const TSetParams& set, const std::filesystem::path& dir);
void DrawBackground(const TSkinParams& skin, const TSetParams& set,
                    const std::filesystem::path& dir);
void WriteSkinOptions(const TSkinParams& skin, const TSetParams& set,
                      const std::filesystem::path& dir);
// Takes the full path of its single file, not a folder.
void DrawLogo(const std::filesystem::path& file);
