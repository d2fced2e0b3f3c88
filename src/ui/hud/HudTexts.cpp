/*
 * Turns the HUD's numbers into label strings; the functions are stateless and depend only on their
 * arguments.
 */
#include "ui/hud/HudTexts.h"

#include "engine/text/NumberFormat.h"

std::string HudTexts::Money(float dollars) {
    const std::string text = engine::FormatGeneral(dollars);
    const std::size_t point = text.find('.');
    if (point == std::string::npos) return text;
    // Counts the characters after the point: "1.5" gives 1 and so gets three decimals, while
    // "1.25" gives 2 and keeps two.
    const std::size_t decimals = text.size() - point - 1;
    return engine::FormatFixed(dollars, decimals == 2 ? 2 : 3);
}

std::string HudTexts::Bullets(int count) {
    return "X " + std::to_string(count);
}

std::string HudTexts::NextRefill(int seconds) {
    return "Next in：" + std::to_string(seconds);
}

std::string HudTexts::Time(int seconds) {
    const int h = seconds / 3600, m = (seconds % 3600) / 60, s = seconds % 60;
    auto two = [](int v) { return (v <= 9 ? "0" : "") + std::to_string(v); };
    // 35999 s is 09:59:59, the last second with a one-digit hour; 36000 gives "10:00:00".
    const std::string hours = (seconds <= 35999 ? "0" : "") + std::to_string(h);
    return hours + ":" + two(m) + ":" + two(s);
}

std::string HudTexts::CountOrMax(int count, std::optional<int> limit) {
    // Without a limit the plain count shows, however large.
    if (limit && count >= *limit) return "Max";
    return std::to_string(count);
}

std::string HudTexts::SkillCharge(int shots, int needed) {
    return std::to_string(shots) + "/" + std::to_string(needed);
}
