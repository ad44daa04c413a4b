// SPDX-License-Identifier: GPL-2.0-or-later
// Modules that a program must refuse: one whose entries give nothing, and one made for
// another version of the interfaces, whose entries have other names. Copied under the
// names of both modules.
#ifdef ORVANTA_ODD_OTHER_VERSION
#define ORVANTA_ODD_ENTRY(name) name##_v0
#else
#define ORVANTA_ODD_ENTRY(name) name##_v1
#endif

extern "C" {
__attribute__((visibility("default"))) void* ORVANTA_ODD_ENTRY(orvanta_media)() {
  return nullptr;
}
__attribute__((visibility("default"))) void* ORVANTA_ODD_ENTRY(orvanta_calendar_text)() {
  return nullptr;
}
}
