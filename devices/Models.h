#pragma once

#include "frame/ModelDescriptor.h"

#include <vector>

// Every controller model with a screen, each described once.
const std::vector<const ModelDescriptor*>& allModels();

const ModelDescriptor& zarnF();
const ModelDescriptor& zarnG();
const ModelDescriptor& zarnH();
const ModelDescriptor& zarnC();
const ModelDescriptor& zarnK();
const ModelDescriptor& zarnE();
const ModelDescriptor& zarnJ();
const ModelDescriptor& zarnL();
const ModelDescriptor& zarnM();
const ModelDescriptor& zarnN();
