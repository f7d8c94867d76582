// The one file that describes a catalog: its pictures (drawn or generated), categories, packs, daily
// schedule, top pages, songs and bonus files. Read from JSON; every fault names the file and the entry.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

struct ManifestPicture {
    int id = -1;
    std::string drawing;   // SVG or PNG path, relative to the manifest's folder
    std::string generator; // or a generator name with a seed
    std::string clipArt;   // or a clip-art SVG (full path) to turn into line art
    int seed = 0;
    std::string kind = "medium"; // medium, large, new-medium, new-large
    int hintFree = 0;
    bool regions = false; // also write the numbered-region files (version 2)
    std::string title;

    // The catalog's item kind of a kind name; nothing for a name that is not a kind.
    static std::optional<int> ItemKind(const std::string& kind);
};

struct ManifestCategory {
    int id = 0;
    std::string title;
    std::vector<int> pictures;
    std::vector<int> packs; // pack entries shown in this category's list, after its pictures
    bool bonus = false;     // the tab of the user's bonus pictures: no document of its own
};

struct ManifestPack {
    int id = -1;
    std::string title;
    std::string subTitle;
    std::string description;
    int cover = -1; // picture whose thumbnail and line art stand for the pack
    std::vector<int> pictures;
};

struct ManifestPage {
    int picture = -1; // a picture page, or
    std::string link; // a link page (opened outside the app); relative links lie under the base URL
    int image = -1;   // link pages: the picture whose thumbnail is the card's image
    std::string title;
    std::string subTitle;
    std::string action;
    int fromDays = -7; // shown from this many days after the build day
    int toDays = 30;
};

struct ManifestSong {
    std::string id;
    std::string title;
    std::string subTitle;
    int seed = 1;
    double seconds = 40;
};

struct ManifestBonus {
    std::string name;
    std::vector<int> pictures;
};

struct ManifestDaily {
    int firstId = 5000;
    std::vector<std::string> generators{"mandala"};
    int pastDays = 27;
    int aheadDays = 2;
};

struct ManifestAchievements {
    int unfinished = -1; // pictures whose thumbnails serve as the achievement images
    int finished = -1;
};

struct Manifest {
    std::string folder; // where relative drawing paths start
    // Clip art comes from a list of its own (the manifest's "clipArt" file): the folder it lies in and
    // the package that installs it, for the message when it is not there.
    std::string clipArtRoot;
    std::string clipArtPackage;
    std::vector<ManifestPicture> pictures;
    std::vector<ManifestCategory> categories;
    std::vector<ManifestPack> packs;
    ManifestDaily daily;
    std::vector<ManifestPage> pages;
    std::vector<ManifestSong> songs;
    std::vector<ManifestBonus> bonus;
    ManifestAchievements achievements;

    static Result<Manifest> Load(const std::string& path);
    static Result<Manifest> Parse(const std::string& text, const std::string& name,
                                  const std::string& folder);
    const ManifestPicture* FindPicture(int id) const;
};
