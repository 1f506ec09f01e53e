#pragma once
// The program's named images, loaded from "ImageList.txt" lists (one image file per line
// with its low and high format words) under a key of name and optional group. The PNG,
// JPEG and JNG pictures of one list share atlas pages (see a_imageatlas.h), which live as
// long as a picture on them does; a picture too large for a page, or of another format,
// has a texture of its own.
#include <map>
#include <string>

#include "orvex/file/a_stringlist.h"
#include "orvex/gfx/a_image.h"
#include "orvex/kernel/a_types.h"

class aImageManager : public aRoot {
 public:
  struct ImagesFormats {
    const char* Desc;
    D3DFORMAT Type;
  };

  aImageManager();
  ~aImageManager();
  aImageManager(const aImageManager&) = delete;
  aImageManager& operator=(const aImageManager&) = delete;

  void SetWhenFileLoadedEvent(bool (*event)(int)) { whenFileLoadedEvent = event; }
  void LoadListImages(const std::string& ListFileName);
  unsigned GetCountOfFilesInList(const std::string& ListFileName);
  void LoadImages(const std::string& ListFileName, const std::string& GroupName);
  aImage* GetImage(const std::string& ImageName, const std::string& GroupName);
  void DeleteImages(const std::string& ListFileName, const std::string& GroupName);

  // The format of a list word, compared exactly; false for an unknown word.
  static bool FormatOfWord(const std::string& word, D3DFORMAT& format);
  // Splits a list line into the file name and the two format words; false when malformed.
  static bool SplitLine(const std::string& line, std::string& file, std::string& low, std::string& high);
  size_t GetImageCount() const { return ImagesList.size(); }

 private:
  static std::string keyOf(const std::string& name, const std::string& group) {
    return group.empty() ? name : name + ":" + group;
  }
  // The line's text before its last "." (the whole line without one).
  static std::string stem(const std::string& line) {
    size_t dot = line.rfind('.');
    return dot == std::string::npos ? line : line.substr(0, dot);
  }

  bool (*whenFileLoadedEvent)(int) = nullptr;
  std::map<std::string, aImage, map_nocase_compare> ImagesList;
  std::map<std::string, aImage, map_nocase_compare>::iterator itImagesList;
  aStringList ImagesParamList;
  std::string LastLoadedListFile;
};
