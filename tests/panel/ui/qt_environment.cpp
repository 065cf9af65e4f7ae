// One QGuiApplication for all live panel tests, on the offscreen platform.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace {

// Registered once at static initialisation, so every test in the binary shares one application.
class QtEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    // The last argument 0 keeps a platform already set in the environment, and it is set before
    // the application is built.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  // QGuiApplication keeps references to argc and argv, so both live as members as long as app_.
  int argc_ = 1;
  char name_[16] = "panel_ui_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

const testing::Environment* const kQtEnvironment =
    testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
