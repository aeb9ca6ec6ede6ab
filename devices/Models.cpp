#include "Models.h"

const std::vector<const ModelDescriptor*>& allModels()
{
    static const std::vector<const ModelDescriptor*> models = {&zarnF(), &zarnG(), &zarnH(), &zarnC(), &zarnK(),
                                                               &zarnE(), &zarnJ(), &zarnL(), &zarnM(), &zarnN()};
    return models;
}
