// The radio: parts lie round an open set; a click takes a part into the hand, the next puts
// it down, and a required part put down near its place locks there. Decoys never lock.
// With every required part fitted the cover fades in and the round is done; when the
// continue button appears the recorded voice plays with its subtitles.
// The picture is a stack of layers from the round's "layout.txt" (name, x, y per layer);
// a part is its outside layer "#<name>o" ("#<name>_o" for a decoy) with the siblings
// "...i" (fitted), "...h" (in hand), "...m" (hit mask) and "...g" (hover glow).
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "game/Subtitles.h"
#include "game/bonus/BonusRound.h"

class aImage;
class aSound;

namespace GUI {
class StaticText;
}

class AssembleRadio : public BonusRound {
 public:
  struct Layer {
    // At (x, y), or at the layer's own place when both are INT_MAX.
    void Draw(int atX = INT_MAX, int atY = INT_MAX) const;
    // The picture's pixel under the point is more than faintly opaque.
    bool IsPointInside(int px, int py) const;

    std::string name;
    aImage* image = nullptr;
    int x = 0, y = 0;
    bool visible = false;
    float alpha = 0;
  };

  struct Part {
    int layOutside = -1, layMask = -1, layGlow = -1, layInhand = -1, layInside = -1;
    int x = 0, y = 0;  // the in-hand picture while carried
    bool required = true;
    bool locked = false;
  };

  explicit AssembleRadio(aOptionsFile& level);
  ~AssembleRadio() override;

  void Update(float elapsed) override;
  void Render() override;
  void OnCompleteMessageAppear() override;
  // The voice and its subtitles start together, when the continue button appears.
  void OnContinueButtonAppear() override;
  void OnContinueButtonClicked() override;
  void ShowHint() override {}
  // Every required part fitted and a part in the hand let go; the cover fades in on the
  // next updates.
  void SetCompleted() override;

  static constexpr float GLOW_FADE_TIME = 0.3f;
  static constexpr float COVER_FADE_TIME = 0.5f;
  static constexpr int LOCK_TOLERANCE = 20;
  static constexpr int SCENE_LEFT = 179;

 protected:
  // The first layer of that exact name; -1, logged, when there is none.
  int FindLayer(const std::string& name);
  void LoadLayout();
  void UpdateSubtitles(float elapsed);
  void FitPart(Part& part);

  std::vector<Layer> m_layers;
  std::vector<Part> m_parts;
  Subtitles m_subs;
  GUI::StaticText* m_subsText = nullptr;
  bool m_radioAssembled = false;
  int m_coverLayer = -1;
  int m_dragPart = -1;
  int m_hintLayer = -1;
  float m_hintElapsed = -1;
  aImage* m_imgBack = nullptr;
  aSound* m_sndSelect = nullptr;
  aSound* m_sndLock = nullptr;
  aSound* m_sndPlaceBack = nullptr;
  aSound* m_sndCompleted = nullptr;
  // The subtitle clock runs from the moment the voice starts.
  bool m_voiceStarted = false;
};
