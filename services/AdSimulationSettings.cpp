/*
 * Turns the JSON settings text into a settings object that starts out filled with defaults, so the
 * document only overrides what it names. Loading reads a bounded amount of the file and hands it
 * to parsing, which wraps the root in an ObjectReader and descends section by section through
 * child readers. At each object the key check runs before the values are read, so a misspelt key
 * is reported instead of silently leaving its default. The first problem throws, and the
 * half-filled settings are dropped with it.
 */
#include "services/AdSimulationSettings.h"

#include <fstream>
#include <sstream>

#include "engine/json/BoundedJson.h"

namespace services {

namespace {

using nlohmann::json;

// Small: the shipped file is about two kilobytes.
constexpr engine::JsonLimits kLimits{64 * 1024, 8};
constexpr double kMaxSeconds = 3600;
constexpr double kMaxRevenue = 1000;
constexpr std::size_t kMaxNetworks = 16;
constexpr std::size_t kMaxTextLength = 200;

// These keys must also appear in the key lists that ParseAdSimulationSettings allows, or a section
// for that format is refused before ReadNetwork looks for it.
const char* FormatKey(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::MRec:
            return "mrec";
        case AdFormat::AppOpen:
            return "app_open";
    }
    return "";
}

// Walks one object of the document, refusing what it does not know, with the field's path in
// every message.
class ObjectReader {
public:
    // The object and the document name are held by reference, so both must outlive the reader and
    // its children; the path is its own copy.
    ObjectReader(const json& object, std::string path, const std::string& document)
        : object_(object), path_(std::move(path)), document_(document) {
        if (!object_.is_object()) Refuse(path_, "is not an object");
    }

    // Every key of the object must be one of `known`.
    void OnlyKeys(std::initializer_list<const char*> known) const {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            bool found = false;
            for (const char* k : known) found = found || it.key() == k;
            if (!found) Refuse(Path(it.key()), "is not a known key");
        }
    }
    // Returns nullptr only for an absent key. A key set to JSON null is found, so the typed
    // readers refuse it rather than keep the default.
    const json* Find(const char* key) const {
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    void Number(const char* key, double& out, double min, double max) const {
        if (const json* v = Find(key)) out = NumberIn(*v, Path(key), min, max);
    }
    // Both ends must lie in 0 to max, and equal ends are accepted: [2, 2] gives a fixed value,
    // while [2, 0.5] is refused. The ends are stored before their order is checked, which matters
    // only to a caller that catches the error and goes on using out.
    void Range(const char* key, SimRange& out, double max) const {
        const json* v = Find(key);
        if (!v) return;
        const std::string path = Path(key);
        if (!v->is_array() || v->size() != 2) Refuse(path, "is not a [min, max] pair");
        out.min = NumberIn((*v)[0], path, 0, max);
        out.max = NumberIn((*v)[1], path, 0, max);
        if (out.min > out.max) Refuse(path, "has its minimum above its maximum");
    }
    void Text(const char* key, std::string& out) const {
        if (const json* v = Find(key)) out = TextOf(*v, Path(key));
    }
    // The list must have exactly N entries, so a caller cannot override one tier alone: with N =
    // 3, a list of two is refused.
    template <std::size_t N>
    void Texts(const char* key, std::array<std::string, N>& out) const {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_array() || v->size() != N) Refuse(Path(key), "is not a list of " + std::to_string(N) + " texts");
        for (std::size_t i = 0; i < N; ++i) out[i] = TextOf((*v)[i], Path(key));
    }
    void TextList(const char* key, std::vector<std::string>& out) const {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_array() || v->empty() || v->size() > kMaxNetworks)
            Refuse(Path(key), "is not a list of 1 to " + std::to_string(kMaxNetworks) + " texts");
        // The given list replaces the default names instead of adding to them.
        out.clear();
        for (const json& item : *v) out.push_back(TextOf(item, Path(key)));
    }
    // Call it only after Find has returned the key, since the result is dereferenced unchecked.
    // The new reader's constructor then refuses a value that is not an object.
    ObjectReader Child(const char* key) const { return ObjectReader(*Find(key), Path(key), document_); }
    // The root reader has an empty path, so its fields are named "units" rather than ".units".
    std::string Path(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

private:
    [[noreturn]] void Refuse(const std::string& path, const std::string& why) const {
        throw engine::JsonReadError(document_, "field " + path + " " + why);
    }
    double NumberIn(const json& v, const std::string& path, double min, double max) const {
        if (!v.is_number()) Refuse(path, "is not a number: " + engine::BoundedJson::Shown(v));
        const double d = v.get<double>();
        // Both limits are inclusive. Written as a negated test so that a NaN, which fails every
        // comparison, would be refused too.
        if (!(d >= min && d <= max)) {
            std::ostringstream range;
            range << "is outside " << min << " to " << max << ": " << engine::BoundedJson::Shown(v);
            Refuse(path, range.str());
        }
        return d;
    }
    std::string TextOf(const json& v, const std::string& path) const {
        if (!v.is_string()) Refuse(path, "is not a text: " + engine::BoundedJson::Shown(v));
        std::string s = v.get<std::string>();
        if (s.size() > kMaxTextLength) Refuse(path, "is longer than " + std::to_string(kMaxTextLength) + " characters");
        return s;
    }

    const json& object_;
    std::string path_;
    const std::string& document_;
};

// A field left out keeps what f already holds: for mediation, {"fill_rate": 0.5} under "rewarded"
// changes that rate and leaves the duration at 6. Fields are checked one by one, so close_after
// may exceed duration.
void ReadFormat(const ObjectReader& r, AdFormatSimulation& f) {
    r.OnlyKeys({"fill_rate", "load_latency", "display_failure_rate", "revenue", "duration", "close_after", "refresh"});
    r.Number("fill_rate", f.fillRate, 0, 1);
    r.Range("load_latency", f.loadLatency, kMaxSeconds);
    r.Number("display_failure_rate", f.displayFailureRate, 0, 1);
    r.Range("revenue", f.revenue, kMaxRevenue);
    r.Number("duration", f.duration, 0, kMaxSeconds);
    r.Number("close_after", f.closeAfter, 0, kMaxSeconds);
    // A refresh of 0 would reload a view every frame.
    r.Number("refresh", f.refresh, 1, kMaxSeconds);
}

// A format outside the given list is not read, so the list has to match the format keys the caller
// allowed.
void ReadNetwork(const ObjectReader& r, AdNetworkSimulation& n, std::initializer_list<AdFormat> formats) {
    // The caller has refused keys other than these formats and the two below.
    r.Number("init_latency", n.initLatency, 0, kMaxSeconds);
    r.TextList("networks", n.networks);
    for (AdFormat f : formats)
        if (r.Find(FormatKey(f))) ReadFormat(r.Child(FormatKey(f)), n.format(f));
}

// Texts are checked for type and length only; an empty id is accepted and stored.
void ReadUnits(const ObjectReader& r, AdUnitIds& u) {
    r.OnlyKeys({"sdk_key", "interstitial", "banner", "rewarded", "mrec", "app_open", "direct_rewarded",
                "direct_interstitial", "direct_banner"});
    r.Text("sdk_key", u.sdkKey);
    r.Text("interstitial", u.interstitial);
    r.Text("banner", u.banner);
    r.Text("rewarded", u.rewarded);
    r.Text("mrec", u.mrec);
    r.Text("app_open", u.appOpen);
    r.Texts("direct_rewarded", u.directRewarded);
    r.Texts("direct_interstitial", u.directInterstitial);
    r.Texts("direct_banner", u.directBanner);
}

}  // namespace

// Formats not touched here keep the defaults of AdFormatSimulation. AdStage lets a rewarded ad
// close at any moment without consulting closeAfter, which agrees with the 0 set here.
AdNetworkSimulation AdSimulationSettings::DefaultMediation() {
    AdNetworkSimulation n;
    n.networks = {"AppLovin", "Google AdMob", "Unity Ads"};
    n.format(AdFormat::Rewarded).closeAfter = 0;
    n.format(AdFormat::Rewarded).duration = 6;
    n.format(AdFormat::Rewarded).revenue = {0.005, 0.04};
    return n;
}

// Built on the mediation defaults, so a change to the rewarded values there reaches the direct
// network as well.
AdNetworkSimulation AdSimulationSettings::DefaultDirect() {
    AdNetworkSimulation n = DefaultMediation();
    n.networks = {"AdMob Network"};
    n.initLatency = 0.5;
    return n;
}

AdSimulationSettings ParseAdSimulationSettings(std::string_view text, const std::string& document) {
    const json root = engine::BoundedJson::Parse(text, document, kLimits);
    AdSimulationSettings settings;
    const ObjectReader r(root, "", document);
    r.OnlyKeys({"units", "mediation", "direct"});
    if (r.Find("units")) ReadUnits(r.Child("units"), settings.units);
    if (r.Find("mediation")) {
        const ObjectReader m = r.Child("mediation");
        m.OnlyKeys({"init_latency", "networks", "interstitial", "rewarded", "banner", "mrec", "app_open"});
        ReadNetwork(m, settings.mediation,
                    {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::MRec, AdFormat::AppOpen});
    }
    // The direct section accepts fewer formats than mediation: a "banner" key here is refused as
    // unknown, even though it is valid above.
    if (r.Find("direct")) {
        const ObjectReader d = r.Child("direct");
        d.OnlyKeys({"init_latency", "networks", "interstitial", "rewarded"});
        ReadNetwork(d, settings.direct, {AdFormat::Interstitial, AdFormat::Rewarded});
    }
    return settings;
}

AdSimulationSettings LoadAdSimulationSettings(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw engine::JsonReadError(file.string(), "cannot be read");
    std::string text;
    // One byte past the limit is enough for the parser to refuse the size.
    text.resize(kLimits.maxBytes + 1);
    // A file shorter than the buffer ends the read early and sets the stream's fail state, which
    // is expected here. gcount gives the bytes really read: a 2000-byte file fills 2000 of the
    // 65537 and the text is cut to that length.
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    return ParseAdSimulationSettings(text, file.string());
}

}  // namespace services
