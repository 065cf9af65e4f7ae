// Message boxes with the application title as caption. When a failure has an operating
// system reason, it is shown below the text.
#pragma once

#include <QString>

#include "ui/widgets/app_title.h"

class QWidget;

namespace quor {

void ShowWarning(QWidget* parent, const QString& text, const QString& reason = {});
void ShowInfo(QWidget* parent, const QString& text, const QString& reason = {});
// OK and Cancel with the question icon; true for OK. `caption` replaces the application
// title where a window asks in its own name.
bool AskOkCancel(QWidget* parent, const QString& text, const QString& caption = {});

}  // namespace quor
