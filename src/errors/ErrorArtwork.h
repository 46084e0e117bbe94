#pragma once

#include <QPixmap>

/// The dialog's background: a white field in a blue frame with the product's logo on a blue panel at the left.
QPixmap errorBackground(const QSize& size);
/// A white exclamation mark on a blue disc.
QPixmap exclamationDisc(const QSize& size);
