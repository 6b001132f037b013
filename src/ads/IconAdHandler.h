#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/net/Http.h"
#include "platform/render/PictureDecoder.h"
#include "platform/ui/Image.h"

namespace jam::ads {

// The icon ad view: a small picture that cycles through the icon ads of the ad settings
// document and opens the store page of the icon on screen when pressed. Pictures come over
// https only, within size limits; a fetch that fails keeps what the icon shows.
class IconAdHandler : public Component {
public:
    static constexpr size_t kMaxPictureBytes = 512 * 1024;
    static constexpr long kFetchTimeoutMs = 10000;
    static constexpr float kRetrySeconds = 1.f;  // the least wait after a failed fetch
    static constexpr int kMaxPictureSide = 1024;

    Ref<Image> icon;
    Ref<Object> Frame;  // optional: shown with the first picture
    int currentindex = 0;
    float DelayPerAd = 5;
    int currentshowingiconindex = -1;
    std::string shownStoreURL;  // the store page of the icon on screen

    void Start() override;
    // Shown again after its screen was hidden: the cycle goes on from where it was.
    void OnEnable() override;
    void IconAdDidPressed();

private:
    Routine Cycle();
    void Show(int index, std::string url, Picture picture);
};

// Moves its view to where the scene's "IconAdPosition" object stands, when the scene has one.
class IconAdPosition : public Component {
public:
    void Start() override;
};

}  // namespace jam::ads
