/*
 * Declares the Boost serialize functions for the camera sample, its parts and two Eigen vectors,
 * defined and explicitly instantiated in the matching source file, so including this header never
 * compiles them again. It then fixes the class version each geometry type writes and binds every
 * type to a name through ZU_DEFINE_ARCHIVED_TYPE_NAME.
 */
#pragma once

#include "geometry/Camera.h"
#include "srz/ArchivedTypeName.h"

#include <boost/serialization/version.hpp>

#include <Eigen/Core>

// Text archive forms of the camera sample and its parts. Defined for the text archives and the in-process
// compact ones only (explicit instances); older stored versions are upgraded while loading, newer ones
// throw UnsupportedVersion.
namespace boost::serialization
{

template <class Archive>
void serialize(Archive& archive, zu::utility::geometry::Camera& camera, const unsigned int version);

template <class Archive>
void serialize(Archive& archive, zu::utility::geometry::Transform& transform, const unsigned int version);

template <class Archive>
void serialize(Archive& archive, zu::utility::geometry::Optical& optical, const unsigned int version);

template <class Archive>
void serialize(Archive& archive, zu::utility::geometry::LensEncoder& encoder, const unsigned int version);

template <class Archive>
void serialize(Archive& archive, zu::utility::geometry::ZuCameraModelParams& params,
               const unsigned int version);

template <class Archive>
void serialize(Archive& archive, zu::utility::geometry::ParameterArray& parameters,
               const unsigned int version);

// x, then y, without a count.
template <class Archive>
void serialize(Archive& archive, Eigen::Vector2d& vector, const unsigned int version);

template <class Archive>
void serialize(Archive& archive, Eigen::Vector2i& vector, const unsigned int version);

} // namespace boost::serialization

// A save records these versions, and each must equal the matching constant in the source; raising
// one alone makes saves of that type exceed the known version and throw. The Eigen vectors have no
// entry, so Boost gives them version 0.
BOOST_CLASS_VERSION(zu::utility::geometry::Camera, 0)
BOOST_CLASS_VERSION(zu::utility::geometry::Transform, 0)
BOOST_CLASS_VERSION(zu::utility::geometry::Optical, 1)
BOOST_CLASS_VERSION(zu::utility::geometry::LensEncoder, 0)
BOOST_CLASS_VERSION(zu::utility::geometry::ZuCameraModelParams, 2)
BOOST_CLASS_VERSION(zu::utility::geometry::ParameterArray, 1)

ZU_DEFINE_ARCHIVED_TYPE_NAME(zu::utility::geometry::Camera, "struct zu::utility::geometry::Camera");
// Each name is a literal, so it stays the same whatever the compiler prints for the type.
ZU_DEFINE_ARCHIVED_TYPE_NAME(zu::utility::geometry::Transform, "struct zu::utility::geometry::Transform");
ZU_DEFINE_ARCHIVED_TYPE_NAME(zu::utility::geometry::Optical, "struct zu::utility::geometry::Optical");
ZU_DEFINE_ARCHIVED_TYPE_NAME(zu::utility::geometry::LensEncoder, "struct zu::utility::geometry::LensEncoder");
ZU_DEFINE_ARCHIVED_TYPE_NAME(zu::utility::geometry::ZuCameraModelParams,
                             "struct zu::utility::geometry::ZuCameraModelParams");
ZU_DEFINE_ARCHIVED_TYPE_NAME(zu::utility::geometry::ParameterArray,
                             "struct zu::utility::geometry::ParameterArray");
// The names spell out the Eigen::Matrix specialisations that Vector2d and Vector2i alias.
ZU_DEFINE_ARCHIVED_TYPE_NAME(Eigen::Vector2d, "class Eigen::Matrix<double,2,1,0,2,1>");
ZU_DEFINE_ARCHIVED_TYPE_NAME(Eigen::Vector2i, "class Eigen::Matrix<int,2,1,0,2,1>");
