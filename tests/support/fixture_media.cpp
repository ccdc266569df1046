/*
 * Produces throwaway media on disk. MakeFixtureMedia walks the catalog's file list plus the
 * loading picture, maps each game path to a host path and puts a copied MP3 or a small two-colour
 * PNG there. Failures in writing are thrown, so a test stops before it runs on incomplete media.
 */
#include "support/fixture_media.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "assets/catalog.h"
#include "platform/media_path.h"

namespace fs = std::filesystem;

void WriteTwoColorPng(const std::string& path, int w, int h, unsigned left, unsigned right) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) throw std::runtime_error("cannot make a surface");
  const SDL_Rect leftHalf{0, 0, w / 2, h};
  // Takes the odd column: a width of 5 gives 2 pixels on the left and 3 on the right.
  const SDL_Rect rightHalf{w / 2, 0, w - w / 2, h};
  SDL_FillRect(surface, &leftHalf, 0xFF000000u | left);
  SDL_FillRect(surface, &rightHalf, 0xFF000000u | right);
  fs::create_directories(fs::path(path).parent_path());
  const int saved = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (saved != 0) throw std::runtime_error("cannot write " + path);
}

std::string MakeFixtureMedia(const std::string& root, const std::set<std::string>& leaveOut) {
  std::vector<std::string> files = catalog::FilesInLoadOrder();
  files.emplace_back(catalog::kLoadingPicture);
  for (const std::string& game : files) {
    if (leaveOut.count(game)) continue;
    const std::string host = HostMediaPath(root, game);
    fs::create_directories(fs::path(host).parent_path());
    if (game.ends_with(".mp3")) {
      fs::copy_file(SHOOT_FIXTURE_MP3, host, fs::copy_options::overwrite_existing);
    } else {
      WriteTwoColorPng(host, 8, 8, 0x3060C0, 0xC06030);
    }
  }
  return root;
}

void WriteLongMp3(const std::string& path, double seconds) {
  std::ifstream in(SHOOT_TONE_MP3, std::ios::binary);
  const std::string tone((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (tone.empty()) throw std::runtime_error("cannot read " + std::string(SHOOT_TONE_MP3));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // Whole copies are added until the sum reaches the goal: 3 seconds takes copies at 0, 1.296 and
  // 2.592, giving 3.888. Zero seconds leaves an empty file.
  for (double done = 0.0; done < seconds; done += 1.296) out << tone;
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ScratchDir(const std::string& name) {
  // Tests run as parallel processes: each gets folders of its own.
  const fs::path dir = fs::path(SHOOT_TEST_TMP) / (name + "-" + std::to_string(::getpid()));
  // A process id can come round again, so a folder left by an earlier process may be here.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}
