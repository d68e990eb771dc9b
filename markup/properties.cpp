#include "properties.h"

namespace nevrall {

namespace {

enum class Width : uint8_t { Byte, Short, Long };

struct PropertyInfo {
    Width width;
    int32_t initial;
    PropertyBlock block;
};

constexpr PropertyInfo kInfo[kPropertyCount] = {
    {Width::Byte, 0, PropertyBlock::Effects},    // ot
    {Width::Byte, 0, PropertyBlock::Effects},    // it
    {Width::Byte, 0, PropertyBlock::Effects},    // osp
    {Width::Byte, 0, PropertyBlock::Effects},    // inset
    {Width::Byte, 1, PropertyBlock::Region},     // horizontal alignment
    {Width::Byte, 1, PropertyBlock::Region},     // vertical alignment
    {Width::Short, 0, PropertyBlock::Region},    // minsp
    {Width::Short, -1, PropertyBlock::Region},   // maxsp
    {Width::Byte, -1, PropertyBlock::Region},    // isp
    {Width::Byte, 0, PropertyBlock::Region},     // fit
    {Width::Byte, 0, PropertyBlock::Region},     // scroll mode
    {Width::Byte, -1, PropertyBlock::Region},    // font index
    {Width::Byte, 1, PropertyBlock::Region},     // afs
    {Width::Byte, 0, PropertyBlock::Region},     // rep
    {Width::Byte, -1, PropertyBlock::Message},   // hs
    {Width::Byte, 0, PropertyBlock::Message},    // vs
    {Width::Byte, 0, PropertyBlock::Message},    // lh / rh
    {Width::Byte, 0, PropertyBlock::Message},    // th / bh
    {Width::Byte, 0, PropertyBlock::Message},    // mss
    {Width::Byte, 1, PropertyBlock::Message},    // ltr / rtl
    {Width::Byte, 0, PropertyBlock::Message},    // rw
    {Width::Byte, 0, PropertyBlock::Message},    // link
    {Width::Byte, 0, PropertyBlock::Message},    // mrn
    {Width::Byte, 0, PropertyBlock::Message},    // cs
    {Width::Long, 0, PropertyBlock::Pens},       // pa
    {Width::Long, 0, PropertyBlock::Pens},       // pb
    {Width::Long, 0, PropertyBlock::Pens},       // pc
    {Width::Long, 0, PropertyBlock::Pens},       // pd
    {Width::Byte, 0, PropertyBlock::PenIndexes}, // fc
    {Width::Byte, 1, PropertyBlock::PenIndexes}, // oc
    {Width::Byte, 2, PropertyBlock::PenIndexes}, // ic
    {Width::Byte, 3, PropertyBlock::PenIndexes}, // bc
    {Width::Byte, 0, PropertyBlock::Picture},    // picw
    {Width::Byte, 0, PropertyBlock::Picture},    // pich
};

}  // namespace

void Properties::resetAll()
{
    for (int i = 0; i < kPropertyCount; ++i)
        values_[i] = kInfo[i].initial;
}

void Properties::resetBlock(PropertyBlock block)
{
    for (int i = 0; i < kPropertyCount; ++i)
        if (kInfo[i].block == block)
            values_[i] = kInfo[i].initial;
}

void Properties::set(int number, int32_t value)
{
    if (number < 0 || number >= kPropertyCount)
        return;
    switch (kInfo[number].width) {
    case Width::Byte: values_[number] = int8_t(uint8_t(value)); break;
    case Width::Short: values_[number] = int16_t(uint16_t(value)); break;
    case Width::Long: values_[number] = value; break;
    }
}

}  // namespace nevrall
