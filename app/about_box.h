// The About box's logic: the program's name, version and build, and its logo, which opens the maker's web
// page when clicked.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace zt {

class Bitmap;

class CAboutBox {
 public:
  static constexpr int32_t kLogoControl = 1286;

  CAboutBox(std::string title, std::string text) : m_title(std::move(title)), m_text(std::move(text)) {}
  const std::string& Title() const { return m_title; }
  const std::string& Text() const { return m_text; }

  // The logo: the splash art's band and symbol.
  static Bitmap DrawLogo();
  // The address the logo opens: [Help] WebPage, else the program's own page.
  static std::string LogoAddress();
  // A click on the logo: the desktop's opener gets the address. False when none took it; the user is
  // told the address.
  static bool OnLogoClicked();

 private:
  std::string m_title, m_text;
};

}  // namespace zt
