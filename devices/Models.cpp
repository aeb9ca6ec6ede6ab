#include "Models.h"

const std::vector<const ModelDescriptor*>& allModels()
{
    static const std::vector<const ModelDescriptor*> models = {
        &zarnF(), &zarnJ(), &zarnL(), &zarnM(), &zarnA(), &zarnB(), &zarnD(), &zarnN()};
    return models;
}
