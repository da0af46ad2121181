// The one way core code shows a message or asks a question. The shell installs a window implementation;
// without one the headless implementation answers.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// Message style flags, combined as the class library combines them: buttons | icon | default button.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_TYPEMASK = 0xF;

inline constexpr unsigned MB_ICONHAND = 0x10;
inline constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
inline constexpr unsigned MB_ICONERROR = MB_ICONHAND;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr unsigned MB_ICONASTERISK = 0x40;
inline constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr unsigned MB_ICONMASK = 0xF0;

inline constexpr unsigned MB_DEFBUTTON1 = 0x000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
inline constexpr unsigned MB_DEFMASK = 0xF00;

// The button that ended the message.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The buttons of a style, left to right.
std::vector<int> MessageButtons(unsigned style);
// The button that the style makes the default (the first button when the default names none).
int DefaultMessageButton(unsigned style);

class IUserMessages {
 public:
  virtual ~IUserMessages() = default;
  // Shows the text and returns the button that the user chose.
  virtual int Show(std::string_view text, std::string_view title, unsigned style) = 0;
};

// Writes "title: text" to standard error on one line (line breaks become spaces) and answers with the default
// button.
class CHeadlessMessages : public IUserMessages {
 public:
  int Show(std::string_view text, std::string_view title, unsigned style) override;
};

// For tests: keeps every message and answers from a queue (the default button once the queue is empty).
class CRecordingMessages : public IUserMessages {
 public:
  struct Shown {
    std::string text;
    std::string title;
    unsigned style = 0;
    int answer = 0;
  };
  int Show(std::string_view text, std::string_view title, unsigned style) override;

  std::deque<int> answers;
  std::vector<Shown> shown;
};

// The process-wide implementation; the headless one until another is installed.
IUserMessages& CurrentUserMessages();
// Installs an implementation (null: the headless one) and returns the one it replaces. The caller keeps ownership.
IUserMessages* SetUserMessages(IUserMessages* messages);

// Shows a message through the current implementation.
int ShowUserMessage(std::string_view text, std::string_view title, unsigned style = MB_OK);

// Installs an implementation for the life of a scope (tests).
class ScopedUserMessages {
 public:
  explicit ScopedUserMessages(IUserMessages& messages) : m_previous(SetUserMessages(&messages)) {}
  ~ScopedUserMessages() { SetUserMessages(m_previous); }
  ScopedUserMessages(const ScopedUserMessages&) = delete;
  ScopedUserMessages& operator=(const ScopedUserMessages&) = delete;

 private:
  IUserMessages* m_previous;
};

}  // namespace zt
