/*
 * Gives the economy code its settings through one replaceable source. Current asks the installed
 * function each time, so callers follow whatever object it returns, and falls back to a default
 * object when none is installed.
 */
#include "meta/economy/EconomyConfig.h"

namespace jam::meta {

namespace {

std::function<EconomyConfig&()>& Source() {
    static std::function<EconomyConfig&()> s;
    return s;
}

EconomyConfig& Defaults() {
    static EconomyConfig d;
    return d;
}

}  // namespace

ProductInfo* EconomyConfig::FindProduct(int productId) {
    // A product's id must equal its position in the list: id 3 is found only at Products[3], and a
    // mismatch gives null.
    if (productId < 0 || productId >= static_cast<int>(Products.size())) return nullptr;
    ProductInfo& p = Products[static_cast<size_t>(productId)];
    return p.ProductId == productId ? &p : nullptr;
}

EconomyConfig& EconomyConfig::Current() {
    return Source() ? Source()() : Defaults();
}

void EconomyConfig::UseSource(std::function<EconomyConfig&()> source) {
    Source() = std::move(source);
}

void EconomyConfig::Use(std::shared_ptr<EconomyConfig> config) {
    if (!config) return UseSource({});
    // The captured pointer keeps the configuration alive for as long as it is the source.
    UseSource([config]() -> EconomyConfig& { return *config; });
}

}  // namespace jam::meta
