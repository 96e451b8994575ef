// How a plot's clipboard copy treats what the clipboard already holds.
#pragma once

namespace filter {

enum class ClipboardCopy {
    Replace,  // the clipboard is cleared, then holds the image alone
    Add,      // the image joins the formats the clipboard already holds
};

}  // namespace filter
