// The PDF writer: documents of pages with text in the standard fonts, boxes, JPEG and TIFF
// images, bookmarks and repeating header templates.
#pragma once

#include "pdf/bookmarks.h"
#include "pdf/box.h"
#include "pdf/document.h"
#include "pdf/header.h"
#include "pdf/image.h"
#include "pdf/image_info.h"
#include "pdf/page_setup.h"
#include "pdf/paragraph.h"
#include "pdf/report.h"
#include "pdf/text.h"
#include "pdf/text_markers.h"
#include "pdf/units.h"
#include "pdf/words.h"
