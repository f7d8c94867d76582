// The finished pictures of one category, "finished_data_{0}" in the persistent data folder: the ids
// joined by "," as one gzip stream. It feeds the category goals of the achievements.
#pragma once

class CategoryFinishedList {
public:
    CategoryFinishedList() = delete;

    // Adds the picture when it is not listed yet and returns the list's length. A damaged file or a
    // failed write raises IOException.
    static int Add(int categoryID, int itemID);
};
