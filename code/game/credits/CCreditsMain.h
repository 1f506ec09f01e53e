// The credits: screens of a title, speciality lines and text lines spelled with letter
// tiles over a background under a flickering light. Between screens reusable tiles slide
// to their new places, the rest go back to the heap, and the next screen fetches what it
// lacks; after the last screen the first follows again.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/credits/CCreditsLine.h"
#include "game/credits/CCreditsLettersHeap.h"

class aGraphServer;
class aImage;
class aImageManager;
class aLocaleServer;
namespace GUI {
class Server;
}

class CCreditsMain {
 public:
  enum CreditsState {
    CreditsState_MoveLettersFromHeap = 0,
    CreditsState_MoveLettersToHeap = 1,
    CreditsState_MovePrevLetters = 2,
    CreditsState_Wait = 3
  };

  struct CCredScr {
    std::wstring title;
    std::vector<std::wstring> speciality;
    std::vector<std::wstring> lines;
  };

  CCreditsMain(aLocaleServer* ls, aImageManager* im, const std::string& imagesGroup, const std::string& creditsIniFile);
  ~CCreditsMain();
  CCreditsMain(const CCreditsMain&) = delete;
  CCreditsMain& operator=(const CCreditsMain&) = delete;

  // From the first screen, with a full heap and nothing on screen.
  void Restart();
  bool FrameMove(float elapsed);
  void Render();
  void InitLightCycle(float alpha, float endAlpha);
  void CreateLettersHeap();
  // Ignored when n is not below the screen count.
  void CreateLinesSet(unsigned int n);
  static void CalcCountLettersInString(const std::wstring& str, std::map<wchar_t, int>& letMap);

  CreditsState GetState() const { return state; }
  unsigned GetScreenNum() const { return currScrNum; }
  const std::vector<CCredScr>& GetScreens() const { return vCreditsScr; }
  const std::vector<CCreditsLine>& GetCurrLines() const { return currLines; }
  const std::vector<CCreditsLine>& GetPrevLines() const { return prevLines; }
  const CCreditsLettersHeap& GetHeap() const { return *lettersHeap; }
  float GetLightAlpha() const { return lightAlpha; }
  float GetLightEndAlpha() const { return lightEndAlpha; }
  float GetLightDelay() const { return lightDelay; }

 private:
  void ReadFile(const std::string& creditsIniFile);
  // Characters the credits font cannot draw leave the texts, each logged once.
  void DropCharactersWithoutGlyph();
  void StartLine(std::vector<CCreditsLine>& lines, unsigned n);

  aGraphServer* gs = nullptr;
  GUI::Server* aGuiServer = nullptr;
  aImageManager* im = nullptr;
  aLocaleServer* ls = nullptr;
  std::string imagesGroup;

  aImage* lightImage = nullptr;
  float lightMinAlpha = 0, lightMaxAlpha = 0, lightMinSpeed = 0, lightMaxSpeed = 0, lightMinDelay = 0,
        lightMaxDelay = 0;
  float lightAlpha = 0, lightEndAlpha = 0, lightSpeed = 0, lightDelay = 0;

  CreditsState state = CreditsState_MoveLettersFromHeap;
  std::vector<CCredScr> vCreditsScr;
  unsigned currScrNum = 0;
  CCreditsLettersHeap* lettersHeap = nullptr;
  float waitTime = 0;

  int lineSpacingAfterSpeciality = 0, lineSpacing = 0;
  int xCenterTitleCoord = 0, yCenterTitleCoord = 0, xCenterTextCoord = 0, yCenterTextCoord = 0;
  float intervalMoveLetterFromHeap = 0, intervalMoveLetterToHeap = 0, timeReposLetter = 0, pauseTime = 0;
  int speedMoveLetterFromHeap = 0, speedMoveLetterToHeap = 0;
  unsigned short heapX = 0, heapY = 0, heapW = 0, heapH = 0;

  std::vector<CCreditsLine> currLines;
  unsigned currLineNum = 0;
  std::vector<CCreditsLine> prevLines;
};
