// Replaced by the graphics library's sources.
