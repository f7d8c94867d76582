// The user's own records behind GlobalData: the finished set ("game_finished"), My Arts
// ("my_art.json") and the bonus pictures ("bonus.json"), each read from and written to its file.
// It works on GlobalData's store slots, so the records stay shared with the screens that show them.
#pragma once

#include <memory>

#include "catalog/GameDataList.h"
#include "catalog/GameFinishedDataList.h"

class UserStores {
public:
    UserStores(std::shared_ptr<GameFinishedDataList>& finishedSet, std::shared_ptr<GameDataList>& myArts,
               std::shared_ptr<GameDataList>& bonus);

    // The finished set, the bonus pictures and My Arts from their files; a missing or unreadable
    // file gives an empty store.
    void Load();

    // A kill between the two lists' writes once hid a work from My Arts for good. At start a work
    // whose canvas exists and that one list names is put back in the other: an id in My Arts only
    // joins the finished set; an id in the finished set only gets its record back from the cached
    // picture lists ("data_{0}") when one holds it. Failures are logged; the stores stay usable.
    void Reconcile();

    // Writes raise IOException to the caller.
    // Both lists in the order Reconcile can repair: My Arts first, then the finished set.
    void CacheNewWork(const std::shared_ptr<GameData>& gameData);
    void CacheNewGame(const GameData& gameData);
    void RemoveFromFinished(const GameData& gameData);
    bool IsGameFinished(int itemID) const;
    void CacheNewMyArt(const std::shared_ptr<GameData>& gameData);
    void RemoveFromMyArt(const GameData& gameData);
    void SaveLocalBonus();

private:
    // Operations that arrive before Load read their store first: starting it empty would
    // overwrite the user's file at the next write.
    GameFinishedDataList& FinishedSet();
    GameDataList& MyArts();
    GameDataList& Bonus();

    std::shared_ptr<GameFinishedDataList>& finishedSet;
    std::shared_ptr<GameDataList>& myArts;
    std::shared_ptr<GameDataList>& bonus;
};
