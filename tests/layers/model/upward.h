// A model header that reaches up into the view and into a window of aids:
// the layer check reports both includes.
#pragma once

#include "aids/spellingdialog.h"
#include "view/scriptview.h"
