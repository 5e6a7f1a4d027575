#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace assets {

inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128};

// One ARGB32 picture per entry of kIconSizes, each laid out on its own pixel grid.
std::vector<QImage> makeIcons();

void writeIcons(const std::vector<QImage>& icons, const QString& dir);

}  // namespace assets
