/*
 * Returns the program title through the translator, under the AppTitle context.
 */
#include "ui/widgets/app_title.h"

#include <QCoreApplication>

namespace quor {

QString AppTitle() { return QCoreApplication::translate("AppTitle", "Quor软件"); }

}  // namespace quor
