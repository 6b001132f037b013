#pragma once
#include <string>

namespace jam::ads {

// The ad unit ids the mediation manager loads, in the mediation SDK's form (publisher prefix,
// 16 digits, '/', 10 digits). These defaults are the test network's units; a built game
// takes its ids from its ad settings.
struct MediationSettings {
    std::string bannerAdUnitId = "jam-app-pub-4210000000000017/2000000001";
    std::string interstitialAdUnitId = "jam-app-pub-4210000000000017/2000000002";
    std::string rewardedAdUnitId = "jam-app-pub-4210000000000017/2000000003";
    // The three app-open slots share one unit unless told otherwise.
    std::string appOpenAdUnitId_1 = "jam-app-pub-4210000000000017/2000000004";
    std::string appOpenAdUnitId_2 = "jam-app-pub-4210000000000017/2000000004";
    std::string appOpenAdUnitId_3 = "jam-app-pub-4210000000000017/2000000004";
    std::string collapsibleBannerAdUnitId_1 = "jam-app-pub-4210000000000017/2000000005";
    std::string collapsibleBannerAdUnitId_2 = "jam-app-pub-4210000000000017/2000000006";
    std::string collapsibleBannerAdUnitId_3 = "jam-app-pub-4210000000000017/2000000007";
    std::string rewardedInterstitialAdUnitId = "jam-app-pub-4210000000000017/2000000008";
};

}  // namespace jam::ads
