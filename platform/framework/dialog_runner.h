// Dialogs are run by their logic class. The shell registers, per logic class, the function that builds the
// window over the logic and runs it modally; the core only calls RunDialog. With no entry (no display, or a
// dialog the shell has no window for) the answer is Cancel.
#pragma once

#include <any>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace zt {

class CDialogRegistry {
 public:
  // True when the dialog ended with OK.
  template <class Logic>
  using Runner = std::function<bool(Logic&)>;

  // Sets the runner of Logic's dialog (an empty runner removes it); returns the one it replaces.
  template <class Logic>
  Runner<Logic> Register(Runner<Logic> run) {
    Runner<Logic> previous = Find<Logic>();
    if (run)
      m_runners[typeid(Logic)] = std::move(run);
    else
      m_runners.erase(typeid(Logic));
    return previous;
  }

  template <class Logic>
  bool Has() const {
    return m_runners.count(typeid(Logic)) != 0;
  }

  // Once the process was told to stop, every dialog answers Cancel at once; the program's stop ends one that
  // is open.
  template <class Logic>
  bool Run(Logic& logic) {
    if (IsStopping()) return NoteStopped();
    Runner<Logic> run = Find<Logic>();
    const bool ok = run && run(logic);
    return ok || !IsStopping() ? ok : NoteStopped();
  }

  bool IsStopping() const;
  // Whether a dialog answered Cancel for the stop, as a job that waited for an answer says.
  bool StoppedADialog() const { return m_stoppedADialog; }

 private:
  template <class Logic>
  Runner<Logic> Find() const {
    auto it = m_runners.find(typeid(Logic));
    return it == m_runners.end() ? Runner<Logic>() : std::any_cast<const Runner<Logic>&>(it->second);
  }

  bool NoteStopped() {
    m_stoppedADialog = true;
    return false;
  }

  std::unordered_map<std::type_index, std::any> m_runners;
  bool m_stoppedADialog = false;
};

// The registry of the process: empty until the window runtime fills it.
CDialogRegistry& DialogRegistry();

// Runs the dialog of the logic's class modally; false for Cancel.
template <class Logic>
bool RunDialog(Logic& logic) {
  return DialogRegistry().Run(logic);
}

// Registers a runner for the life of the object and then puts back the one it replaced (tests answering a
// dialog, a shell that overrides one entry).
template <class Logic>
class CScopedDialogRunner {
 public:
  explicit CScopedDialogRunner(CDialogRegistry::Runner<Logic> run)
      : m_previous(DialogRegistry().Register<Logic>(std::move(run))) {}
  ~CScopedDialogRunner() { DialogRegistry().Register<Logic>(std::move(m_previous)); }
  CScopedDialogRunner(const CScopedDialogRunner&) = delete;
  CScopedDialogRunner& operator=(const CScopedDialogRunner&) = delete;

 private:
  CDialogRegistry::Runner<Logic> m_previous;
};

}  // namespace zt
