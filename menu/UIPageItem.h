// One card of the top pager: the page's texts, its picture (from the thumbnail cache or downloaded
// into it) and the card's button, which the pager binds by the page's kind.
#pragma once

#include <memory>
#include <string>

#include "catalog/PageItem.h"
#include "engine/core/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "menu/PageCardImage.h"

class Button;
class Image;
class Sprite;
class Text;
class Texture2D;

class UIPageItem : public Component {
public:
    int itemIndex = 0; // position of the card in the page list, from 0
    std::shared_ptr<PageItem> pageItem;

    // Set by the card template.
    Image* imageThumb = nullptr; // shows the page's picture; the template's sprite until it is ready
    Text* lbTitle = nullptr;
    Text* lbSubTitle = nullptr;
    Text* lbAction = nullptr; // caption of the card's button
    Button* btnOpen = nullptr;
    PageCardImage::Shape thumbShape; // the frame imageThumb fills

    // Fills the texts and shows the picture: the cached "thumb_{0}" file of the page, else a download.
    void UpdateCard();
    // Downloads the page's picture, shows it and stores the bytes unchanged at filePath. Bytes that do
    // not decode are neither shown nor stored; a failed download leaves the template's image.
    Routine AsyncLoadTexture(std::string filePath);
    // Shows the picture stored at filePath. A file that does not decode is deleted and, when
    // downloadIfUnreadable, fetched again; otherwise the card keeps what it shows.
    Routine AsyncLoadCachedTexture(std::string filePath, bool downloadIfUnreadable);

    // Shows the picture stored at filePath in place of the current one once it has decoded (a newer
    // thumbnail of the same picture); one that does not decode leaves the card as it is.
    void ReloadFromCache(const std::string& filePath);

    // The persistent data folder's "thumb_{0}" file of the page's picture.
    std::string GetThumbPath() const;
    // The downloaded or cached picture shown now; null while the template's image shows.
    const std::shared_ptr<Texture2D>& GetThumbTexture() const { return thumbTexture; }
    // Back to the template's image; the picture's texture goes with its last holder.
    void ReleaseThumb();
    // A picture is being read, decoded or downloaded.
    bool IsLoading();

private:
    void StartLoad(Routine routine);
    void Show(std::shared_ptr<Sprite> sprite);

    // The template's look of imageThumb, taken before the first picture replaces it.
    std::shared_ptr<Sprite> placeholder;
    Color placeholderColor;
    bool placeholderTaken = false;
    std::shared_ptr<Texture2D> thumbTexture;
    RoutineRunner::Id loading = 0;
};
