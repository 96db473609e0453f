#pragma once
// The modal results the program's dialogs answer with (the values the callers compare against).

namespace ModalResult {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
} // namespace ModalResult
