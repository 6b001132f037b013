#include "ads/IconAdHandler.h"

#include <algorithm>
#include <memory>

#include "ads/AdInitializer.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/ui/RectTransform.h"

namespace jam::ads {

namespace {

// Addresses come from a document from outside: keep them on one short line in the log.
std::string Printable(const std::string& s) {
    std::string out;
    for (char c : s.substr(0, 200)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    return s.size() > 200 ? out + "..." : out;
}

}  // namespace

void IconAdHandler::Start() {
    DelayPerAd = AdInitializer::Shared().DelayPerIconAd;
    Log::Info("Icon Ad Handler Start");
    if (auto* i = icon.get()) i->color = Color(1, 1, 1, 0);
    if (auto* f = Frame.get()) f->SetActive(false);
    StartRoutine(Cycle());
}

void IconAdHandler::OnEnable() {
    if (started()) StartRoutine(Cycle());
}

Routine IconAdHandler::Cycle() {
    const auto& icons = AdInitializer::Shared().Icons;
    while (true) {
        // An empty list fetches nothing; a document applied later may fill it.
        if (icons.empty()) co_await WaitUntil([&icons] { return !icons.empty(); });
        if (currentindex < 0 || currentindex >= static_cast<int>(icons.size())) currentindex = 0;
        const int index = currentindex;
        const std::string url = icons[index].IconURL;
        std::unique_ptr<HttpRequest> fetch =
            IsFetchableUrl(url) ? Http().Get(url, {kMaxPictureBytes, kFetchTimeoutMs})
                                : FailedRequest("only https addresses are fetched");
        co_await WaitUntil([&fetch] { return fetch->Poll(); });
        std::string why = fetch->error;
        Picture picture;
        bool ok = fetch->ok &&
                  DecodePicture(fetch->body, {kMaxPictureSide, kMaxPictureSide}, picture, why);
        fetch.reset();
        if (ok) {
            Show(index, url, std::move(picture));
        } else {
            Log::Warning("Icon picture not fetched from " + Printable(url) + ": " + why);
        }
        // Real seconds: the pause screen that hosts the icon slows the game's clock to a crawl.
        // A failed fetch waits a second at least, so a delay of 0 never fetches (and logs) in
        // every frame.
        co_await WaitRealSeconds(std::max(ok ? 0.f : kRetrySeconds, DelayPerAd));
        // The list may have changed meanwhile: the next index wraps within the current one.
        currentindex = icons.empty() ? 0 : (index + 1) % static_cast<int>(icons.size());
    }
}

void IconAdHandler::Show(int index, std::string url, Picture picture) {
    const auto& icons = AdInitializer::Shared().Icons;
    currentshowingiconindex = index;
    shownStoreURL = index < static_cast<int>(icons.size()) ? icons[index].PlayStoreURL : "";
    Log::Info("Done Icon From URL " + Printable(url));
    if (auto* i = icon.get()) {
        picture.name = "IconAd";
        i->picture = std::make_shared<Picture>(std::move(picture));
        i->preserveAspect = false;
        i->color = Color::White();
    }
    if (auto* f = Frame.get()) f->SetActive(true);
}

void IconAdHandler::IconAdDidPressed() {
    // Before the first picture there is no icon on screen to open.
    if (currentshowingiconindex < 0) return;
    Log::Info(" Opening URL  " + Printable(shownStoreURL));
    Device::OpenURL(shownStoreURL);
}

void IconAdPosition::Start() {
    Object* mark = Object::Find("IconAdPosition");
    if (!mark || mark == &object()) return;
    auto* from = mark->GetComponent<RectTransform>();
    auto* to = GetComponent<RectTransform>();
    if (from && to) {
        to->anchoredPosition = from->anchoredPosition;
    } else {
        transform().localPosition = mark->transform.localPosition;
    }
}

}  // namespace jam::ads
