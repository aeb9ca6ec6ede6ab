#include "Models.h"

const std::vector<const ModelDescriptor*>& allModels()
{
    static const std::vector<const ModelDescriptor*> models = {
        &zarnF(), &zarnG(), &zarnH(), &zarnJ(), &zarnL(), &zarnM(), &zarnA(),
        &zarnB(), &zarnC(), &zarnD(), &zarnE(), &zarnK(), &zarnN()};
    return models;
}
