# The target `assets` lays out everything the program loads in <build>/assets: data files as they are, the fonts,
# and what tools/ makes: the pictures and sounds from their sources, and the static configuration.

set(QUIB_ASSETS ${PROJECT_BINARY_DIR}/assets)

# The system's interpreter comes first: it is the one that sees the distribution's packages.
find_program(QUIB_PYTHON python3 HINTS /usr/bin REQUIRED)

file(MAKE_DIRECTORY ${QUIB_ASSETS}/fonts)
foreach(font Lato-Regular.ttf Lato-Bold.ttf Lato-Italic.ttf Lato-BoldItalic.ttf Lato-Black.ttf
             LinLibertine_R.otf LinLibertine_RB.otf LinLibertine_RI.otf LinLibertine_RBI.otf
             RobotoSlab-Regular.otf RobotoSlab-Bold.otf DejaVuSans.ttf)
    find_file(QUIB_FONT_${font} ${font} REQUIRED PATHS /usr/share/fonts /usr/local/share/fonts
              PATH_SUFFIXES truetype/lato truetype/dejavu opentype/linux-libertine opentype/roboto/slab TTF OTF)
    file(CREATE_LINK ${QUIB_FONT_${font}} ${QUIB_ASSETS}/fonts/${font} SYMBOLIC)
endforeach()

file(GLOB_RECURSE data_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets assets/*)
# The desktop's menu entry is installed, not loaded.
list(FILTER data_files EXCLUDE REGEX "^art/|\\.md$|\\.desktop$")
list(APPEND data_files art/palette.json)
foreach(name IN LISTS data_files)
    add_custom_command(OUTPUT ${QUIB_ASSETS}/${name} DEPENDS assets/${name} COMMENT "Copying ${name}"
                       COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/${name} ${QUIB_ASSETS}/${name})
    list(APPEND asset_outputs ${QUIB_ASSETS}/${name})
endforeach()

# Runs tools/make_<what>.py whenever it or a file matching the given patterns changes.
function(quib_generate what)
    set(tool ${PROJECT_SOURCE_DIR}/tools/make_${what}.py)
    if(NOT EXISTS ${tool})
        return()
    endif()
    set(stamp ${PROJECT_BINARY_DIR}/${what}.stamp)
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${ARGN})
    add_custom_command(OUTPUT ${stamp} DEPENDS ${tool} ${inputs} COMMENT "Making the ${what}"
                       COMMAND ${QUIB_PYTHON} -B ${tool} ${QUIB_ASSETS}
                       COMMAND ${CMAKE_COMMAND} -E touch ${stamp})
    set(asset_outputs ${asset_outputs} ${stamp} PARENT_SCOPE)
endfunction()

quib_generate(art assets/art/* tools/art/*.py)
quib_generate(sounds tools/sound/*.py)
quib_generate(staticconfig tools/make_staticconfig.py)
quib_generate(backend tools/make_backend.py)

add_custom_target(assets ALL DEPENDS ${asset_outputs})
