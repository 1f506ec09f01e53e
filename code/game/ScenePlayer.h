// The story scenes: full-screen comic pages leafed through in the panel "story_scene" of the
// GUI script, each fading out and the next in with the picture widget's fade times, while
// the story music plays; the music that played before comes back when the scene ends.
#pragma once

#include <string>

class GameApp;
namespace GUI {
class EventArgs;
class StaticImage;
class Widget;
}  // namespace GUI

class ScenePlayer {
 public:
  static constexpr const char* kMusic = "storyline.ogg";

  explicit ScenePlayer(GameApp* app) : m_app(app) {}

  void Initialize();
  // A scene without pages is logged and not started.
  void PlayScene(const std::string& sceneName, bool skipEnabled);
  void Update(float elapsed);
  void Stop();
  bool IsPlaying() const { return m_playing; }
  const std::string& GetLastPlayedScene() const { return m_sceneName; }
  bool HandleSkipClick(const GUI::EventArgs& e);
  bool HandleNextClick(const GUI::EventArgs& e);
  void UpdateButtons();
  // "data:scenes/<scene>_p<page + 1>.jpg".
  std::string GetPageFileName(int page) const;

  int GetPageCount() const { return m_nPages; }
  int GetCurrentPage() const { return m_currentPage; }
  const std::string& GetLastMusic() const { return m_lastMusic; }

 private:
  GameApp* m_app;
  GUI::Widget* m_rootWidget = nullptr;
  GUI::Widget* m_btnSkip = nullptr;
  GUI::Widget* m_btnPrev = nullptr;
  GUI::Widget* m_btnNext = nullptr;
  GUI::Widget* m_btnFinish = nullptr;
  GUI::StaticImage* m_picture = nullptr;
  std::string m_lastMusic;
  std::string m_sceneName;
  bool m_playing = false;
  bool m_skipEnabled = false;
  int m_nPages = 0;
  int m_currentPage = -1;
  int m_nextPage = -1;
};
