/*
 * Reads the credit screens from an options file and plays them as an endless cycle of letter
 * tiles. The constructor loads settings, prepares the letter resources and filters the texts
 * before Restart builds the heap and the first screen. FrameMove then drives everything: it fades
 * the light, updates both line sets and the heap, and steps the state from fetching to waiting,
 * returning spares, shifting reused tiles and fetching again. CreateLinesSet hands the shown lines
 * over as prevLines, and currLineNum counts through whichever set the state is working on.
 */
#include "game/credits/CCreditsMain.h"

#include <cstdio>
#include <set>

#include "orvex/d3d/d3dx_math.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/locale/a_localeserver.h"
#include "orvex/util/a_random.h"

namespace {
// Row height in pixels, used for centring and for the step from row to row.
const int kLetterHeight = 28;
}  // namespace

CCreditsMain::CCreditsMain(aLocaleServer* ls, aImageManager* im, const std::string& imagesGroup,
                           const std::string& creditsIniFile)
    : gs(aGraphServer::GetInstance()),
      aGuiServer(GUI::Server::getSingletonPtr()),
      im(im),
      ls(ls),
      imagesGroup(imagesGroup) {
  // Comes first because the light ranges and the heap rectangle used below are read here.
  ReadFile(creditsIniFile);
  lightImage = im ? im->GetImage("light", imagesGroup) : nullptr;
  float a = a_randf(lightMinAlpha, lightMaxAlpha);
  // Start and target are equal, so the first fade ends on its first step and then draws a real
  // target at or below this alpha.
  InitLightCycle(a, a);
  aFont* font = aGuiServer ? aGuiServer->GetFont("CreditsFont") : nullptr;
  aImage* shadow = im ? im->GetImage("tile_shadow", imagesGroup) : nullptr;
  aImage* tiles = im ? im->GetImage("tiles", imagesGroup) : nullptr;
  CCreditsLetter::ResInit(tiles, shadow, font);
  // Must follow ResInit, which hands over the font, and precede Restart, so that the heap gets no
  // tile for a dropped character.
  DropCharactersWithoutGlyph();
  lettersHeap = new CCreditsLettersHeap(aRect(short(heapX), short(heapY), heapW, heapH));
  Restart();
}

// The heap is the one object created here; the servers and images are only pointed to.
CCreditsMain::~CCreditsMain() { delete lettersHeap; }

void CCreditsMain::ReadFile(const std::string& creditsIniFile) {
  aOptionsFile file(creditsIniFile);
  // Without a locale server the texts become empty, not the bare keys.
  auto text = [this](const std::string& key) { return ls ? ls->getString(key) : std::wstring(); };
  for (file.firstSection(); !file.isEndOfSections(); file.nextSection()) {
    const std::string section = file.getCurrentSectionName();
    if (section == "Global") {
      // sscanf leaves a field alone when its value is missing or unreadable, so such a setting
      // keeps its zero from the header. The pointer types have to match the format: %hu needs an
      // unsigned short, %i an int. %i also takes 010 as octal 8.
      auto scan = [&file](const char* key, const char* format, auto*... fields) {
        std::sscanf(file.getFromCurrentSection(key).c_str(), format, fields...);
      };
      scan("CenterTitleCoord", "%i %i", &xCenterTitleCoord, &yCenterTitleCoord);
      scan("CenterTextCoord", "%i %i", &xCenterTextCoord, &yCenterTextCoord);
      scan("HeapRect", "%hu %hu %hu %hu", &heapX, &heapY, &heapW, &heapH);
      lineSpacingAfterSpeciality = file.getIntFromCurrentSection("LineSpacingAfterSpeciality");
      lineSpacing = file.getIntFromCurrentSection("LineSpacing");
      scan("IntervalMoveLetterFromHeap", "%f", &intervalMoveLetterFromHeap);
      scan("IntervalMoveLetterToHeap", "%f", &intervalMoveLetterToHeap);
      speedMoveLetterFromHeap = file.getIntFromCurrentSection("SpeedMoveLetterFromHeap");
      speedMoveLetterToHeap = file.getIntFromCurrentSection("SpeedMoveLetterToHeap");
      scan("TimeReposLetter", "%f", &timeReposLetter);
      scan("PauseTime", "%f", &pauseTime);
      scan("LightAlpha", "%f %f", &lightMinAlpha, &lightMaxAlpha);
      scan("LightSpeed", "%f %f", &lightMinSpeed, &lightMaxSpeed);
      scan("LightDelay", "%f %f", &lightMinDelay, &lightMaxDelay);
    } else if (section == "Screen") {
      CCredScr screen;
      screen.title = text(file.getFromCurrentSection("Title"));
      // Walks the keys one by one, as Text and Speciality may occur several times in a section;
      // each occurrence adds a line in the order met.
      for (bool more = file.firstKeyInCurrentSection(); more; more = file.nextKeyInCurrentSection()) {
        const std::string key = file.getCurrentKeyNameInCurrentSection();
        if (key == "Text")
          screen.lines.push_back(text(file.getCurrentKeyValueInCurrentSection()));
        else if (key == "Speciality")
          screen.speciality.push_back(text(file.getCurrentKeyValueInCurrentSection()));
      }
      vCreditsScr.push_back(screen);
    }
  }
}

void CCreditsMain::DropCharactersWithoutGlyph() {
  // Shared by the filter over all texts, so a character found in ten lines is still logged once.
  std::set<wchar_t> logged;
  auto filter = [&logged](std::wstring& s) {
    std::wstring kept;
    for (wchar_t c : s) {
      if (c == L' ' || CCreditsLetter::HasGlyph(c)) {
        kept += c;
      } else if (logged.insert(c).second) {
        a_log("CCreditsMain - character U+%04X is not in the font \"CreditsFont\": skipped", unsigned(c));
      }
    }
    s = kept;
  };
  for (CCredScr& screen : vCreditsScr) {
    filter(screen.title);
    for (std::wstring& s : screen.speciality) filter(s);
    for (std::wstring& s : screen.lines) filter(s);
  }
}

// Arms one fade: the light holds alpha until the delay has run out, then moves towards endAlpha at
// the speed drawn here.
void CCreditsMain::InitLightCycle(float alpha, float endAlpha) {
  lightAlpha = alpha;
  lightEndAlpha = endAlpha;
  lightSpeed = a_randf(lightMinSpeed, lightMaxSpeed);
  lightDelay = a_randf(lightMinDelay, lightMaxDelay);
}

// Adds to the counts already in letMap, so several strings can share one map. "SEE ME" gives S 1,
// E 3, M 1; the space needs no tile.
void CCreditsMain::CalcCountLettersInString(const std::wstring& str, std::map<wchar_t, int>& letMap) {
  for (wchar_t c : str)
    if (c != L' ') ++letMap[wchar_t(unsigned(c) & 0xFFFFu)];
}

// Stocks the heap with the largest number of each letter that a single screen needs, not the sum:
// screens with 3 and 5 letters E give 5 tiles. That is enough because FrameMove sends the old
// screen's spare tiles back before the next screen fetches.
void CCreditsMain::CreateLettersHeap() {
  lettersHeap->Clear();
  std::map<wchar_t, int> needed;
  for (auto screen = vCreditsScr.rbegin(); screen != vCreditsScr.rend(); ++screen) {
    std::map<wchar_t, int> counts;
    CalcCountLettersInString(screen->title, counts);
    for (const std::wstring& s : screen->speciality) CalcCountLettersInString(s, counts);
    for (const std::wstring& s : screen->lines) CalcCountLettersInString(s, counts);
    for (const auto& [c, n] : counts)
      if (needed[c] < n) needed[c] = n;
  }
  for (const auto& [c, n] : needed)
    for (int i = 0; i < n; ++i) {
      CCreditsLetter letter;
      letter.SetSymbol(c);
      letter.SetRandTileImage();
      lettersHeap->AddLetter(letter, false);
    }
}

void CCreditsMain::CreateLinesSet(unsigned int n) {
  if (n >= vCreditsScr.size()) return;
  const CCredScr& screen = vCreditsScr[n];
  // The lines on screen become the source of reusable tiles for Init below. A moved-from vector
  // has no promised contents, hence the clear.
  prevLines = std::move(currLines);
  currLines.clear();
  // Room for the title and the other lines up front, so emplace_back does not move finished lines.
  currLines.reserve(1 + screen.speciality.size() + screen.lines.size());

  const int s = int(screen.speciality.size()), t = int(screen.lines.size()), h = kLetterHeight;
  int height = 0;
  // With 1 speciality, 3 text lines, spacing 4 and 10 after the speciality the block is 28 + 10 +
  // 84 + 8 = 130 high, so its first row starts 65 above the centre.
  if (s > 0) height = s * h + (s - 1) * lineSpacing;
  if (t > 0) height += lineSpacingAfterSpeciality + t * h + (t - 1) * lineSpacing;

  currLines.emplace_back();
  currLines.back().Init(*lettersHeap, screen.title, prevLines, xCenterTitleCoord, yCenterTitleCoord - h / 2, false);
  int y = yCenterTextCoord - (height >> 1);
  for (const std::wstring& line : screen.speciality) {
    currLines.emplace_back();
    currLines.back().Init(*lettersHeap, line, prevLines, xCenterTextCoord, y, true);
    y += lineSpacing + h;
  }
  // The loop has already added the plain spacing after the last speciality; this swaps it for the
  // special one. In the example above y grows by 28 + 4 + 6, so the text starts 38 below the first
  // row.
  if (s > 0) y += lineSpacingAfterSpeciality - lineSpacing;
  for (const std::wstring& line : screen.lines) {
    currLines.emplace_back();
    currLines.back().Init(*lettersHeap, line, prevLines, xCenterTextCoord, y, true);
    y += lineSpacing + h;
  }
  currLineNum = 0;
}

// A number past the end is ignored, which lets Restart call this when there is no screen.
void CCreditsMain::StartLine(std::vector<CCreditsLine>& lines, unsigned n) {
  if (n < lines.size()) lines[n].StartGetLettersFromHeap(speedMoveLetterFromHeap, intervalMoveLetterFromHeap);
}

void CCreditsMain::Restart() {
  CreateLettersHeap();
  currScrNum = 0;
  // Emptied before CreateLinesSet, which would otherwise offer the old lines as reusable tiles
  // although the heap has just been refilled.
  currLines.clear();
  prevLines.clear();
  CreateLinesSet(0);
  state = CreditsState_MoveLettersFromHeap;
  StartLine(currLines, 0);
}

bool CCreditsMain::FrameMove(float elapsed) {
  // Without a screen there is nothing to spell: the background stands alone.
  if (vCreditsScr.empty()) return true;

  // The delay stays at or below zero during a fade, so the light moves on every frame until
  // InitLightCycle draws a new delay. A finished fall picks its next target above, a finished rise
  // below, and the alpha snaps to the target, dropping any overshoot.
  lightDelay -= elapsed;
  if (lightDelay <= 0) {
    if (lightAlpha > lightEndAlpha) {
      lightAlpha -= lightSpeed * elapsed;
      if (lightEndAlpha >= lightAlpha) InitLightCycle(lightEndAlpha, a_randf(lightEndAlpha, lightMaxAlpha));
    } else {
      lightAlpha += lightSpeed * elapsed;
      if (lightAlpha >= lightEndAlpha) InitLightCycle(lightEndAlpha, a_randf(lightMinAlpha, lightEndAlpha));
    }
  }

  // Lines move before the state is examined, so one that comes to rest in this frame is noticed at
  // once.
  for (CCreditsLine& line : prevLines) line.Update(elapsed);
  for (CCreditsLine& line : currLines) line.Update(elapsed);

  switch (state) {
    case CreditsState_MoveLettersFromHeap:
      if (currLineNum < currLines.size() && currLines[currLineNum].GetState() != CCreditsLine::LineState_Wait) break;
      ++currLineNum;
      if (currLineNum < currLines.size()) {
        StartLine(currLines, currLineNum);
      } else {
        waitTime = 0;
        state = CreditsState_Wait;
      }
      break;
    case CreditsState_Wait:
      waitTime += elapsed;
      if (waitTime < pauseTime) break;
      currScrNum = currScrNum + 1 < vCreditsScr.size() ? currScrNum + 1 : 0;
      // Has to come before the calls below: it turns the shown lines into prevLines and sets
      // currLineNum to 0.
      CreateLinesSet(currScrNum);
      // With an interval the old lines leave one after another. With 0 they start together, and
      // currLineNum goes past the end so that the next state finds no line left to start.
      if (intervalMoveLetterToHeap != 0) {
        if (!prevLines.empty()) prevLines[0].StartMoveLettersToHeap(speedMoveLetterToHeap, intervalMoveLetterToHeap);
      } else {
        for (CCreditsLine& line : prevLines) line.StartMoveLettersToHeap(speedMoveLetterToHeap, intervalMoveLetterToHeap);
        currLineNum = unsigned(prevLines.size());
      }
      state = CreditsState_MoveLettersToHeap;
      break;
    case CreditsState_MoveLettersToHeap:
      if (currLineNum < prevLines.size()) {
        if (prevLines[currLineNum].GetState() == CCreditsLine::LineState_Wait) {
          ++currLineNum;
          if (currLineNum < prevLines.size())
            prevLines[currLineNum].StartMoveLettersToHeap(speedMoveLetterToHeap, intervalMoveLetterToHeap);
        }
      }
      // The heap's own letters must have stopped too before the reused tiles begin to slide.
      if (currLineNum >= prevLines.size() &&
          (prevLines.empty() || prevLines.back().GetState() == CCreditsLine::LineState_Wait) &&
          lettersHeap->IsAllLettersStoped()) {
        for (CCreditsLine& line : currLines) line.StartGetLettersFromPrevLines(timeReposLetter);
        state = CreditsState_MovePrevLetters;
      }
      break;
    case CreditsState_MovePrevLetters: {
      bool moving = false;
      for (const CCreditsLine& line : currLines)
        if (line.GetState() == CCreditsLine::LineState_GetFromPrevLines) moving = true;
      if (moving) break;
      StartLine(currLines, 0);
      // Until here currLineNum still counted the old lines.
      currLineNum = 0;
      state = CreditsState_MoveLettersFromHeap;
      break;
    }
  }

  lettersHeap->Update(elapsed);
  return true;
}

void CCreditsMain::Render() {
  const float sw = gs ? gs->getScreenWidth() : 1024, sh = gs ? gs->getScreenHeight() : 768;
  if (aImage* background = im ? im->GetImage("background", imagesGroup) : nullptr) {
    if (background->getWidth() > 0 && background->getHeight() > 0) {
      // Stretched separately in each direction: a 1024x768 picture on a 1280x1024 screen gets 1.25
      // and 1.33.
      D3DXVECTOR2 zoom(sw / float(background->getWidth()), sh / float(background->getHeight()));
      background->draw(0, 0, 0xFFFFFFFFu, &zoom);
    }
  }
  if (vCreditsScr.empty()) return;

  // Shadows of both sets go first, so that none falls over a tile of another line.
  for (CCreditsLine& line : prevLines) line.RenderShadows();
  for (CCreditsLine& line : currLines) line.RenderShadows();
  for (CCreditsLine& line : prevLines) line.RenderTiles();
  for (CCreditsLine& line : currLines) line.RenderTiles();
  lettersHeap->Render();

  if (lightImage && lightImage->getWidth() > 0 && gs) {
    // Added to the picture, so the light only brightens it; one factor taken from the width keeps
    // its proportions. The normal mode is put back for whatever is drawn next.
    gs->setBlendMode(BLEND_ADD);
    const float k = sw / float(lightImage->getWidth());
    D3DXVECTOR2 zoom(k, k);
    lightImage->draw(0, 0, D3DXCOLOR(1, 1, 1, lightAlpha), &zoom);
    gs->setBlendMode(BLEND_NORMAL);
  }
}
