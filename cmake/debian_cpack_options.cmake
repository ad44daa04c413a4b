# SPDX-License-Identifier: GPL-2.0-or-later
# Read by cpack at packaging time: the package is laid out in the standard layout even when
# the build's own install is the one folder.
set(ENV{ORVANTA_INSTALL_LAYOUT} standard)
