// make-artwork: draws the editor's 26 PNG images, same bytes on every run, with DejaVu Sans.
// Usage: make-artwork <output-folder> [--fonts <dejavu-folder>] [--preview <board-preview.png>]
// Build the make-artwork target, run it with Resources as the folder, and commit the PNGs.

#include "ArtworkCatalogue.h"
#include "BoardPreview.h"

#include <iostream>
#include <map>
#include <stdexcept>

namespace
{
// A default-constructed juce::File stands for "not given". parseArguments rejects that for
// outputFolder, while run takes an empty previewFile to mean no preview.
struct Options
{
    juce::File outputFolder;
    juce::File fontFolder = artwork::ArtworkFonts::defaultFontFolder();
    juce::File previewFile;
};

// Relative paths are resolved against the working directory. An option takes the next argument as
// its value through ++i, so the loop does not see that value again. An option in last place has no
// value and falls through to the throw, as does a second plain argument. If an option is repeated,
// the last value wins.
Options parseArguments (const juce::StringArray& args)
{
    Options options;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        const bool hasValue = i + 1 < args.size();

        if (arg == "--fonts" && hasValue)
            options.fontFolder = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
        else if (arg == "--preview" && hasValue)
            options.previewFile = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
        else if (! arg.startsWith ("--") && options.outputFolder == juce::File())
            options.outputFolder = juce::File::getCurrentWorkingDirectory().getChildFile (arg);
        else
            throw std::invalid_argument ("unexpected argument: " + arg.toStdString());
    }

    if (options.outputFolder == juce::File())
        throw std::invalid_argument ("no output folder given");

    return options;
}

void writePng (const juce::Image& image, const juce::File& file)
{
    // FileOutputStream appends to an existing file, so start from nothing.
    if (file.exists() && ! file.deleteFile())
        throw std::runtime_error ("cannot replace " + file.getFullPathName().toStdString());

    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;

    if (! out.openedOk() || ! png.writeImageToStream (image, out))
        throw std::runtime_error ("cannot write " + file.getFullPathName().toStdString());

    // Output is buffered, so a write error such as a full disk may show only once the buffer is
    // flushed. The status is therefore checked after this call.
    out.flush();

    if (out.getStatus().failed())
        throw std::runtime_error ("cannot write " + file.getFullPathName().toStdString());
}

int run (const juce::StringArray& args)
{
    const auto options = parseArguments (args);

    const artwork::ArtworkFonts fonts (options.fontFolder);

    if (! options.outputFolder.createDirectory())
        throw std::runtime_error ("cannot create " + options.outputFolder.getFullPathName().toStdString());
    // Keeps each image under its file name for the preview. juce::Image shares its pixel data when
    // copied, so this does not duplicate the pixels.
    std::map<juce::String, juce::Image> drawn;

    for (const auto& item : artwork::makeCatalogue (fonts))
    {
        auto image = item.draw();

        // Checked before writing, so an image of the wrong size never reaches the disk. Files
        // written earlier in the loop remain.
        if (image.getWidth() != item.width || image.getHeight() != item.height)
            throw std::logic_error ("wrong size for " + item.fileName.toStdString());

        auto file = options.outputFolder.getChildFile (item.fileName);
        writePng (image, file);
        std::cout << file.getFullPathName() << "  " << item.width << " x " << item.height << "  " << file.getSize() << " bytes\n";
        drawn[item.fileName] = image;
    }

    if (options.previewFile != juce::File())
    {
        // Comes after the loop because the preview is built from the finished images.
        writePng (artwork::makeBoardPreview (drawn), options.previewFile);
        std::cout << "preview: " << options.previewFile.getFullPathName() << "\n";
    }

    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    // Declared outside the try block so that JUCE stays initialised until the fonts and images in
    // run are gone, even when an exception unwinds it.
    juce::ScopedJuceInitialiser_GUI juceRuntime;

    try
    {
        juce::StringArray args;

        for (int i = 1; i < argc; ++i)
            args.add (juce::String::fromUTF8 (argv[i]));

        // Bad arguments exit with 2 and other standard exceptions with 1. The invalid_argument
        // handler has to come first, since std::exception is its base and would catch it too. The
        // logic_error for a wrong image size is not an invalid_argument, so it gives 1.
        return run (args);
    }
    catch (const std::invalid_argument& e)
    {
        std::cerr << "make-artwork: " << e.what() << "\n"
                  << "usage: make-artwork <output-folder> [--fonts <dejavu-folder>] [--preview <file.png>]\n";
        return 2;
    }
    catch (const std::exception& e)
    {
        std::cerr << "make-artwork: " << e.what() << "\n"
                  << "(the DejaVu fonts come with Debian's fonts-dejavu-core package)\n";
        return 1;
    }
}
