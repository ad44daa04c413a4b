// SPDX-License-Identifier: GPL-2.0-or-later
// Modules that a program must refuse: one whose entries give nothing, and one made for
// another version of the interfaces, whose entries have other names. Copied under the
// names of every module.
#ifdef ORVANTA_ODD_OTHER_VERSION
#define ORVANTA_ODD_ENTRY(name, version) name##_v0
#else
#define ORVANTA_ODD_ENTRY(name, version) name##version
#endif

extern "C" {
__attribute__((visibility("default"))) void* ORVANTA_ODD_ENTRY(orvanta_media, _v2)() {
  return nullptr;
}
__attribute__((visibility("default"))) void* ORVANTA_ODD_ENTRY(orvanta_calendar_text, _v3)() {
  return nullptr;
}
__attribute__((visibility("default"))) void* ORVANTA_ODD_ENTRY(orvanta_plot_drawing, _v1)() {
  return nullptr;
}
__attribute__((visibility("default"))) void* ORVANTA_ODD_ENTRY(orvanta_notifier, _v1)() {
  return nullptr;
}
}
